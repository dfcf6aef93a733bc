#include "game/state/SaveSlots.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/DamagedFile.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Common.h"
#include "game/state/PlayerPrefsSystem.h"
#include "game/state/SaveText.h"

namespace game {
namespace fs = std::filesystem;

namespace {

engine::PrefsStore& Store() {
  return engine::Engine::Current().Prefs();
}

fs::path DataFolder() {
  return engine::Engine::Current().Info().dataDir;
}

}  // namespace

// ---- the two-slot scheme ----

PlayerData SLMaster::NewData() const {
  return PlayerData(Common::Now());
}

std::unique_ptr<SLMaster> SLMaster::GetSLMaster() {
  if (engine::Engine::Current().Info().development) return std::make_unique<EditorMaster>();
  return std::make_unique<RootMaster>();
}

std::optional<PlayerData> SLMaster::TryRead(const std::string& slot, bool backup,
                                            std::string& error) {
  const std::string text = Read(slot);
  engine::Log::Info(fmt::format("Load {}{} {}", Medium(), backup ? " Backup" : "", slot));
  engine::Log::Info(text);
  try {
    return ReadSaveText(text, Common::Now());
  } catch (const std::exception& e) {
    error = e.what();
    engine::Log::Error(fmt::format("{}: {}", slot, error));
    return std::nullopt;
  }
}

PlayerData SLMaster::Load() {
  damaged_.reset();
  if (!AnySlotExists()) return NewData();
  const std::string primary = Primary(), backup = Backup();
  std::string error;
  if (auto data = TryRead(primary, false, error)) return std::move(*data);
  std::string backupError;
  if (auto data = TryRead(backup, true, backupError)) return std::move(*data);

  // Neither slot can be read. The next save would overwrite both, so what they hold is kept
  // under new names first: nothing the player had is destroyed, and the game goes on anew.
  DamagedSave damaged;
  damaged.reason = fmt::format("{}: {}; {}: {}", primary, error, backup, backupError);
  for (const std::string& slot : {primary, backup}) {
    const std::string text = Read(slot);
    if (text.empty()) continue;
    const std::string kept = KeepDamaged(slot, text);
    if (!kept.empty()) damaged.keptAs.push_back(kept);
  }
  engine::Log::Error(fmt::format(
      "neither save slot could be read ({}); a new game starts and the unreadable saves are "
      "kept as: {}",
      damaged.reason,
      damaged.keptAs.empty() ? std::string("nothing")
                             : fmt::format("{}", fmt::join(damaged.keptAs, ", "))));
  damaged_ = std::move(damaged);
  return NewData();
}

void SLMaster::Save(const PlayerData& data) {
  const std::string primary = Primary();
  std::string text, error;
  try {
    text = WriteSaveText(data);
  } catch (const std::exception& e) {
    engine::Log::Error(fmt::format("the save could not be written: {}", e.what()));
    return;
  }
  if (!Write(primary, text, error)) {
    engine::Log::Error(fmt::format("the save could not be stored in {}: {}", primary, error));
    return;
  }
  if (text.empty()) return;
  // Only a complete pair flips the toggle: a save cut short between the two writes leaves the
  // slot written first as the one read first.
  if (!CopyToBackup(text, error)) {
    engine::Log::Error(fmt::format("the save could not be stored in {}: {}", Backup(), error));
    return;
  }
  PlayerPrefsSystem::SetIsLoadBackupData(!PlayerPrefsSystem::IsLoadBackupData());
}

// ---- preference store ----

std::string RootMaster::UseKey() const {
  return PlayerPrefsSystem::IsLoadBackupData() ? SaveKey2 : SaveKey1;
}

std::string RootMaster::UseKeyBackup() const {
  return PlayerPrefsSystem::IsLoadBackupData() ? SaveKey1 : SaveKey2;
}

bool RootMaster::AnySlotExists() const {
  return Store().HasKey(SaveKey1) || Store().HasKey(SaveKey2);
}

std::string RootMaster::Read(const std::string& slot) const {
  return Store().GetString(slot, "");
}

bool RootMaster::Write(const std::string& slot, const std::string& text, std::string& error) {
  if (Store().SetString(slot, text)) return true;
  error = "the preference store refused the write";
  return false;
}

bool RootMaster::CopyToBackup(const std::string& text, std::string& error) {
  return Write(UseKeyBackup(), text, error);
}

std::string RootMaster::KeepDamaged(const std::string& slot, const std::string& text) {
  const auto f = Common::Now().Local();
  const std::string base = fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", slot, f.year,
                                       f.month, f.day, f.hour, f.minute, f.second);
  std::string key = base;
  for (int n = 2; Store().HasKey(key); ++n) key = fmt::format("{}-{}", base, n);
  return Store().SetString(key, text) ? key : "";
}

void RootMaster::Delete() {
  Store().DeleteKey(SaveKey1);
  Store().DeleteKey(SaveKey2);
  PlayerPrefsSystem::SetIsDelete(true);
}

// ---- files ----

fs::path EditorMaster::PathFile1() {
  return DataFolder() / FileName1;
}

fs::path EditorMaster::PathFile2() {
  return DataFolder() / FileName2;
}

fs::path EditorMaster::UsePath() const {
  return PlayerPrefsSystem::IsLoadBackupData() ? PathFile2() : PathFile1();
}

fs::path EditorMaster::UsePathBackup() const {
  return PlayerPrefsSystem::IsLoadBackupData() ? PathFile1() : PathFile2();
}

bool EditorMaster::AnySlotExists() const {
  std::error_code ec;
  return fs::exists(UsePath(), ec);
}

std::string EditorMaster::Read(const std::string& slot) const {
  std::ifstream in(slot, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool EditorMaster::Write(const std::string& slot, const std::string& text, std::string& error) {
  return engine::WriteFileDurably(slot, text, error);
}

bool EditorMaster::CopyToBackup(const std::string& text, std::string& error) {
  return engine::WriteFileDurably(UsePathBackup(), text, error);
}

std::string EditorMaster::KeepDamaged(const std::string& slot, const std::string& text) {
  const fs::path kept = engine::FreeDamagedName(slot, Common::Now());
  std::string error;
  if (engine::WriteFileDurably(kept, text, error)) return kept.string();
  engine::Log::Error(error);
  return "";
}

void EditorMaster::Delete() {
  std::error_code ec;
  fs::remove(PathFile1(), ec);
  fs::remove(PathFile2(), ec);
  PlayerPrefsSystem::SetIsDelete(true);
}

}  // namespace game
