#include "game/state/SaveSlots.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/prefs/DamagedFile.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Common.h"
#include "game/state/PlayerPrefsSystem.h"
#include "game/state/SaveCheck.h"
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

// A record can be megabytes (an edited or damaged one): the log gets its length and a head.
constexpr std::size_t kLoggedHead = 120;
constexpr std::size_t kLoggedError = 400;

using engine::TextHead;

std::string Described(const std::string& text) {
  return fmt::format("{} bytes: {}", text.size(), TextHead(text, kLoggedHead));
}

// A slot's text as a record the game can play on, or SaveTextError saying why not; `putRight`
// gets the number of values the reader could not use.
PlayerData ReadRecord(std::string_view text, int* putRight = nullptr) {
  PlayerData data = ReadSaveText(text, Common::Now(), putRight);
  CheckSaveRecord(data);
  return data;
}

}  // namespace

// The save under way on a worker, and the store connection it writes through.
struct SLMaster::Background {
  std::future<std::pair<bool, std::string>> job;
  SavePlan plan;
  PlayerData data{engine::DateTime{}};
  std::unique_ptr<engine::PrefsStore> store;
};

SLMaster::SLMaster() = default;

SLMaster::~SLMaster() {
  WaitForBackground();
}

// ---- loading ----

PlayerData SLMaster::NewData() const {
  return PlayerData(Common::Now());
}

std::unique_ptr<SLMaster> SLMaster::GetSLMaster() {
  if (engine::Engine::Current().Info().development) return std::make_unique<EditorMaster>();
  return std::make_unique<RootMaster>();
}

std::optional<PlayerData> SLMaster::TryRead(const std::string& slot, bool backup,
                                            std::string& error, std::string* textOut,
                                            int* putRight) {
  const std::string text = Read(slot);
  engine::Log::Info(fmt::format("Load {}{} {}", Medium(), backup ? " Backup" : "", slot));
  engine::Log::Info(Described(text));
  if (textOut) *textOut = text;
  try {
    return ReadRecord(text, putRight);
  } catch (const std::exception& e) {
    error = TextHead(e.what(), kLoggedError);
    engine::Log::Error(fmt::format("{}: {}", slot, error));
    return std::nullopt;
  }
}

// The toggle holds something the game never wrote: which slot is newer cannot be told from it,
// so both are read and the later close time wins (the first slot on a tie).
std::optional<PlayerData> SLMaster::LoadUnknownToggle() {
  std::string error1, error2;
  std::optional<PlayerData> one = TryRead(Slot(false), false, error1);
  std::optional<PlayerData> two = TryRead(Slot(true), true, error2);
  if (!one && !two) return std::nullopt;
  // A record with progress beats one without; between equals, the later close.
  const bool second =
      two && (!one || (HasStageData(*two) && !HasStageData(*one)) ||
              (HasStageData(*two) == HasStageData(*one) && two->CloseAppTime > one->CloseAppTime));
  loadedFrom_ = Slot(second);
  engine::Log::Info(fmt::format("the newer readable slot is {}", *loadedFrom_));
  return second ? std::move(two) : std::move(one);
}

PlayerData SLMaster::Load() {
  WaitForBackground();
  damaged_.reset();
  unkept_.clear();
  loadedFrom_.reset();
  Tidy();
  PlayerData result = NewData();
  lastText_ = WriteSaveText(result);
  if (!AnySlotExists()) return result;

  const std::optional<bool> toggle = PlayerPrefsSystem::LoadBackupDataToggle();
  const std::string primary = Slot(toggle.value_or(false)), backup = Slot(!toggle.value_or(false));
  if (!toggle) {
    engine::Log::Error(fmt::format("the preference {} is neither 0 nor 1: reading both save slots",
                                   PlayerPrefsSystem::KeyLoadBackupData));
    if (auto data = LoadUnknownToggle()) {
      lastText_ = WriteSaveText(*data);
      return std::move(*data);
    }
  } else {
    std::string error, text;
    int putRight = 0;
    if (auto data = TryRead(primary, false, error, &text, &putRight)) {
      // An empty record (no stage at all) is never a better one than progress in the other
      // slot, and one with values put right gives way to a backup that reads whole: the backup
      // is then the sound copy of the same progress (both slots are written with one text).
      const bool noStage = !HasStageData(*data);
      if ((noStage || putRight > 0) && Read(backup) != text) {
        std::string ignored;
        int backupPutRight = 0;
        if (auto other = TryRead(backup, true, ignored, nullptr, &backupPutRight);
            other && HasStageData(*other) && (noStage || backupPutRight == 0)) {
          engine::Log::Warning(
              noStage ? fmt::format("{} holds no stage progress and {} does: the game goes on "
                                    "from {}",
                                    primary, backup, backup)
                      : fmt::format("{} holds values the game could not use ({}) and {} reads "
                                    "whole: the game goes on from {}",
                                    primary, putRight, backup, backup));
          data = std::move(other);
        }
      }
      lastText_ = WriteSaveText(*data);
      return std::move(*data);
    }
    std::string backupError;
    if (auto data = TryRead(backup, true, backupError)) {
      lastText_ = WriteSaveText(*data);
      return std::move(*data);
    }
  }

  // Neither slot can be read. The next save would overwrite both, so what they hold is kept
  // under new names first: nothing the player had is destroyed, and the game goes on anew. What
  // cannot be kept is not written over either: saving waits until it can be.
  DamagedSave damaged;
  std::string reasons;
  for (const std::string& slot : {primary, backup}) {
    std::string error;
    const std::string text = Read(slot);
    try {
      ReadRecord(text);
    } catch (const std::exception& e) {
      error = TextHead(e.what(), kLoggedError);
    }
    reasons += fmt::format("{}{}: {}", reasons.empty() ? "" : "; ", slot, error);
    if (text.empty()) continue;
    const std::string kept = KeepDamaged(slot, text);
    if (!kept.empty())
      damaged.keptAs.push_back(kept);
    else
      unkept_.emplace_back(slot, text);
  }
  damaged.reason = reasons;
  damaged.keptAll = unkept_.empty();
  if (damaged.keptAll) {
    engine::Log::Error(fmt::format(
        "neither save slot could be read ({}); a new game starts and the unreadable saves are "
        "kept as: {}",
        damaged.reason,
        damaged.keptAs.empty() ? std::string("nothing")
                               : fmt::format("{}", fmt::join(damaged.keptAs, ", "))));
  } else {
    engine::Log::Error(fmt::format(
        "neither save slot could be read ({}) and they could not be kept aside; a new game "
        "starts but is not saved over them until they can be",
        damaged.reason));
  }
  damaged_ = std::move(damaged);
  return result;
}

bool SLMaster::Changed(const PlayerData& data) const {
  return WriteSaveText(data) != lastText_;
}

// ---- saving ----

// Unreadable texts that could not be kept at the load are tried again before any save.
bool SLMaster::KeepPending() {
  for (auto it = unkept_.begin(); it != unkept_.end();) {
    const std::string kept = KeepDamaged(it->first, it->second);
    if (kept.empty()) {
      ++it;
      continue;
    }
    engine::Log::Info(fmt::format("the unreadable {} is now kept as {}", it->first, kept));
    if (damaged_) damaged_->keptAs.push_back(kept);
    it = unkept_.erase(it);
  }
  if (!unkept_.empty()) {
    engine::Log::Error(fmt::format(
        "not saved: the unreadable {} could not be kept aside yet, and a save would replace it",
        unkept_.front().first));
    return false;
  }
  if (damaged_) damaged_->keptAll = true;
  return true;
}

std::optional<SavePlan> SLMaster::Plan(const PlayerData& data) {
  if (!KeepPending()) return std::nullopt;
  SavePlan plan;
  try {
    plan.text = WriteSaveText(data);
  } catch (const std::exception& e) {
    engine::Log::Error(fmt::format("the save could not be written: {}", e.what()));
    return std::nullopt;
  }
  // The slot read first is written first; a save cut short between the two writes leaves it as
  // the one read first. Without a readable toggle, the slot the record did not come from goes
  // first, so the one it came from stays whole until the new text is in the other.
  if (const std::optional<bool> toggle = PlayerPrefsSystem::LoadBackupDataToggle()) {
    plan.first = Slot(*toggle);
    plan.second = Slot(!*toggle);
  } else {
    plan.second = loadedFrom_.value_or(Slot(false));
    plan.first = plan.second == Slot(false) ? Slot(true) : Slot(false);
  }
  plan.toggle = plan.second == Slot(true) ? 1 : 0;
  return plan;
}

bool SLMaster::Commit(engine::PrefsStore& store, const SavePlan& plan, std::string& error) {
  std::string why;
  if (!Write(store, plan.first, plan.text, why)) {
    error = fmt::format("the save could not be stored in {}: {}", plan.first, why);
    return false;
  }
  if (!Write(store, plan.second, plan.text, why)) {
    error = fmt::format("the save could not be stored in {}: {}", plan.second, why);
    return false;
  }
  // Only a complete pair moves the toggle.
  if (!store.SetInt(PlayerPrefsSystem::KeyLoadBackupData, plan.toggle)) {
    error = fmt::format("the save is in both slots, but {} could not be changed",
                        PlayerPrefsSystem::KeyLoadBackupData);
    return false;
  }
  return true;
}

// The line a reader of the log (the kill loop) takes as the promise that this record is safe.
void SLMaster::Acknowledge(const SavePlan& plan, const PlayerData& data) {
  lastText_ = plan.text;
  loadedFrom_.reset();
  const SceneData* stage = data.SceneDatas.Find(1);
  engine::Log::Info(fmt::format(
      "Saved {} and {} ({} bytes, closed {}, level {}, money {})", plan.first, plan.second,
      plan.text.size(), FormatSaveTime(data.CloseAppTime), stage ? stage->Level : 0,
      TextHead(stage ? stage->Money : std::string("-"), engine::kQuotedHead)));
}

bool SLMaster::Save(const PlayerData& data) {
  WaitForBackground();
  const std::optional<SavePlan> plan = Plan(data);
  if (!plan) return false;
  std::string error;
  if (!Commit(Store(), *plan, error)) {
    engine::Log::Error(error);
    return false;
  }
  Acknowledge(*plan, data);
  return true;
}

void SLMaster::SaveInBackground(const PlayerData& data) {
  WaitForBackground();
  std::optional<SavePlan> plan = Plan(data);
  if (!plan) return;
  if (!background_) background_ = std::make_unique<Background>();
  Background& b = *background_;
  b.plan = std::move(*plan);
  b.data = data;
  const fs::path file = Store().Path();
  // The worker touches only its own connection, the plan and the files; nothing of the engine.
  b.job = std::async(std::launch::async, [this, &b, file] {
    std::string error;
    if (!b.store) {
      b.store = std::make_unique<engine::PrefsStore>();
      if (!b.store->OpenAnother(file)) {
        error = b.store->OpenError();
        b.store.reset();
        return std::pair{false, error};
      }
    }
    const bool ok = Commit(*b.store, b.plan, error);
    return std::pair{ok, error};
  });
}

bool SLMaster::PollBackground() {
  if (!background_ || !background_->job.valid()) return false;
  if (background_->job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
  WaitForBackground();
  return false;
}

void SLMaster::WaitForBackground() {
  if (!background_ || !background_->job.valid()) return;
  const auto [ok, error] = background_->job.get();
  if (ok)
    Acknowledge(background_->plan, background_->data);
  else
    engine::Log::Error(error);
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
  // Whatever the value's type: a tool may have stored the text as a blob, and a number is kept
  // as the unreadable text it is rather than taken for an empty slot.
  const auto value = Store().GetValue(slot);
  return value ? value->bytes : "";
}

bool RootMaster::Write(engine::PrefsStore& store, const std::string& slot, const std::string& text,
                       std::string& error) {
  if (store.SetString(slot, text)) return true;
  error = "the preference store refused the write";
  return false;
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
  // Either file: a missing first file falls back to the other like an unreadable one.
  std::error_code ec;
  return fs::exists(PathFile1(), ec) || fs::exists(PathFile2(), ec);
}

std::string EditorMaster::Read(const std::string& slot) const {
  std::ifstream in(slot, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool EditorMaster::Write(engine::PrefsStore&, const std::string& slot, const std::string& text,
                         std::string& error) {
  return engine::WriteFileDurably(slot, text, error);
}

std::string EditorMaster::KeepDamaged(const std::string& slot, const std::string& text) {
  const fs::path kept = engine::FreeDamagedName(slot, Common::Now());
  std::string error;
  if (engine::WriteFileDurably(kept, text, error)) return kept.string();
  engine::Log::Error(error);
  return "";
}

void EditorMaster::Tidy() {
  // A process stopped in the middle of a durable write leaves its temporary file behind.
  for (const fs::path& file : {PathFile1(), PathFile2()})
    for (const fs::path& left : engine::RemoveLeftoverTemporaries(file))
      engine::Log::Info(
          fmt::format("removed {}, left by a save that did not finish", left.string()));
}

void EditorMaster::Delete() {
  std::error_code ec;
  fs::remove(PathFile1(), ec);
  fs::remove(PathFile2(), ec);
  PlayerPrefsSystem::SetIsDelete(true);
}

}  // namespace game
