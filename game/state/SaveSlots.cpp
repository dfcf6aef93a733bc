#include "game/state/SaveSlots.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/prefs/DamagedFile.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Common.h"
#include "game/prefs/PlayerPrefsSystem.h"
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

// What a slot's path names when that is no file, for the log.
const char* KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::character:
    case fs::file_type::block:
      return "a device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "something else";
  }
}

std::string TooLarge(std::uintmax_t size) {
  return fmt::format("it is {} bytes, more than a record can be ({} at most): left unread", size,
                     EditorMaster::kMostFileBytes);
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
  std::future<Outcome> job;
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
  engine::Log::Info(fmt::format("Load {}{} {}", Medium(), backup ? " Backup" : "", slot));
  try {
    const std::string text = Read(slot);
    engine::Log::Info(Described(text));
    if (textOut) *textOut = text;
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
  const std::vector<KeptAside> keptAtStart = Tidy();
  PlayerData result = NewData();
  lastText_ = WriteSaveText(result);
  if (!AnySlotExists() && keptAtStart.empty()) return result;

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
    const auto aside = std::find_if(keptAtStart.begin(), keptAtStart.end(),
                                    [&](const KeptAside& k) { return k.slot == slot; });
    if (aside != keptAtStart.end()) {
      reasons += fmt::format("{}{}: {}", reasons.empty() ? "" : "; ", slot, aside->reason);
      damaged.keptAs.push_back(aside->keptAs);
      continue;
    }
    std::string error, text;
    try {
      text = Read(slot);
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

SLMaster::Outcome SLMaster::Commit(engine::PrefsStore& store, const SavePlan& plan) {
  Outcome r;
  std::vector<std::string> errors;
  // A slot that refuses the text (a folder in its place) does not stop the other: each write
  // replaces its slot whole, so the other still holds either its old text or the new one.
  for (const auto& [slot, stored] : {std::pair{&plan.first, &r.first}, {&plan.second, &r.second}}) {
    std::string why;
    *stored = Write(store, *slot, plan.text, why, r.diskFull);
    if (!*stored)
      errors.push_back(fmt::format("the save could not be stored in {}: {}", *slot, why));
  }
  if (r.first || r.second) {
    // The toggle names the slot written second once it holds the text (a complete pair moves it
    // as ever), else the first one, which is already the one read first unless the toggle was
    // unreadable.
    const int toggle = r.second ? plan.toggle : 1 - plan.toggle;
    r.toggled = store.SetInt(PlayerPrefsSystem::KeyLoadBackupData, toggle);
    if (!r.toggled) {
      r.diskFull = r.diskFull || store.LastWriteFoundDiskFull();
      errors.push_back(fmt::format("the save is in {}, but {} could not be changed",
                                   r.first && r.second ? "both slots"
                                   : r.first           ? plan.first
                                                       : plan.second,
                                   PlayerPrefsSystem::KeyLoadBackupData));
    }
  }
  r.error = fmt::format("{}", fmt::join(errors, "; "));
  return r;
}

// The player's progress comes before a faster start: a disk too full for the save gets the room
// the engine's pictures take, and the save one more try. Once: what is still full stays refused.
SLMaster::Outcome SLMaster::CommitMakingRoom(engine::PrefsStore& store, const SavePlan& plan,
                                             const std::function<std::uint64_t()>& makeRoom) {
  Outcome r = Commit(store, plan);
  if ((r.first && r.second && r.toggled) || !r.diskFull || !makeRoom) return r;
  const std::uint64_t freed = makeRoom();
  if (freed == 0) {
    r.note = "the disk is full, and no pictures kept on disk were left to make room for the save";
    return r;
  }
  Outcome again = Commit(store, plan);
  again.note = fmt::format(
      "the disk is full: the {} bytes of pictures kept on disk were removed to make room for the "
      "save, which is tried again",
      freed);
  return again;
}

// The line a reader of the log (the kill loop) takes as the promise that this record is safe.
// A save that reached one slot only is safe too, the toggle naming that slot, but says so.
bool SLMaster::Acknowledge(const SavePlan& plan, const PlayerData& data, const Outcome& outcome) {
  if (!outcome.note.empty()) engine::Log::Warning(outcome.note);
  if (!outcome.error.empty()) engine::Log::Error(outcome.error);
  if (!outcome.toggled) return false;
  lastText_ = plan.text;
  loadedFrom_.reset();
  const SceneData* stage = data.SceneDatas.Find(1);
  const std::string slots = outcome.first && outcome.second
                                ? fmt::format("{} and {}", plan.first, plan.second)
                                : fmt::format("{} only", outcome.first ? plan.first : plan.second);
  engine::Log::Info(fmt::format(
      "Saved {} ({} bytes, closed {}, level {}, money {})", slots, plan.text.size(),
      FormatSaveTime(data.CloseAppTime), stage ? stage->Level : 0,
      TextHead(stage ? stage->Money.ToString() : std::string("-"), engine::kQuotedHead)));
  return outcome.first && outcome.second;
}

bool SLMaster::Save(const PlayerData& data) {
  WaitForBackground();
  const std::optional<SavePlan> plan = Plan(data);
  if (!plan) return false;
  return Acknowledge(*plan, data,
                     CommitMakingRoom(Store(), *plan, engine::Engine::Current().MakeDiskRoom()));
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
  // The worker touches only its own connection, the plan, the files and what makes room on the
  // disk (safe on any thread); nothing else of the engine.
  b.job = std::async(std::launch::async,
                     [this, &b, file, makeRoom = engine::Engine::Current().MakeDiskRoom()] {
                       if (!b.store) {
                         b.store = std::make_unique<engine::PrefsStore>();
                         if (!b.store->OpenAnother(file)) {
                           Outcome failed;
                           failed.error = b.store->OpenError();
                           b.store.reset();
                           return failed;
                         }
                       }
                       return CommitMakingRoom(*b.store, b.plan, makeRoom);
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
  Acknowledge(background_->plan, background_->data, background_->job.get());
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
                       std::string& error, bool& diskFull) {
  if (store.SetString(slot, text)) return true;
  diskFull = store.LastWriteFoundDiskFull();
  error = diskFull ? "the preference store refused the write: the disk is full"
                   : "the preference store refused the write";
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
  // Its type first, through a link to what it names: a FIFO would wait for a writer and a device
  // could pour out bytes for ever, so only a plain file of a record's size is opened.
  std::error_code ec;
  const fs::file_status status = fs::status(slot, ec);
  if (status.type() == fs::file_type::not_found) return "";
  if (!fs::is_regular_file(status))
    throw std::runtime_error(
        fmt::format("it is {}, not a file: left unread", KindOf(status.type())));
  // Non-blocking all the same, should a FIFO take the file's place after the look.
  const int fd = ::open(slot.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return "";
    throw std::runtime_error(fmt::format("cannot be opened: {}", std::strerror(errno)));
  }
  std::string text;
  std::string problem;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "it is not a file: left unread";
  } else if (std::uintmax_t(st.st_size) > kMostFileBytes) {
    problem = TooLarge(std::uintmax_t(st.st_size));
  } else {
    // To its end, and never past the limit: the file may have grown since its size was taken.
    text.reserve(std::size_t(st.st_size));
    std::array<char, 64 * 1024> chunk;
    for (;;) {
      const ssize_t n = ::read(fd, chunk.data(), chunk.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) problem = fmt::format("cannot be read: {}", std::strerror(errno));
      if (n <= 0) break;
      if (text.size() + std::size_t(n) > kMostFileBytes) {
        problem =
            fmt::format("it grew past {} bytes while it was read: left unread", kMostFileBytes);
        break;
      }
      text.append(chunk.data(), std::size_t(n));
    }
  }
  ::close(fd);
  if (!problem.empty()) throw std::runtime_error(problem);
  return text;
}

bool EditorMaster::Write(engine::PrefsStore&, const std::string& slot, const std::string& text,
                         std::string& error, bool& diskFull) {
  // An oversize file that could not be kept aside at the start is not replaced either.
  std::error_code ec;
  if (const fs::file_status status = fs::symlink_status(slot, ec); fs::is_regular_file(status))
    if (const std::uintmax_t size = fs::file_size(slot, ec); !ec && size > kMostFileBytes) {
      error = fmt::format("it is {} bytes, more than a record can be, and is not saved over", size);
      return false;
    }
  int failed = 0;
  if (engine::WriteFileDurably(slot, text, error, &failed)) return true;
  diskFull = engine::MeansDiskFull(failed);
  return false;
}

std::string EditorMaster::KeepDamaged(const std::string& slot, const std::string& text) {
  const fs::path kept = engine::FreeDamagedName(slot, Common::Now());
  std::string error;
  if (engine::WriteFileDurably(kept, text, error)) return kept.string();
  engine::Log::Error(error);
  return "";
}

std::vector<SLMaster::KeptAside> EditorMaster::Tidy() {
  // A process stopped in the middle of a durable write leaves its temporary file behind.
  for (const fs::path& file : {PathFile1(), PathFile2()})
    for (const fs::path& left : engine::RemoveLeftoverTemporaries(file))
      engine::Log::Info(
          fmt::format("removed {}, left by a save that did not finish", left.string()));
  // A file too large to be a record is none, but the next save would replace it: it goes aside
  // first, unread. (A save replaces a link, never what the link names: that one stays.)
  std::vector<KeptAside> kept;
  for (const fs::path& file : {PathFile1(), PathFile2()}) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) continue;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size <= kMostFileBytes) continue;
    const fs::path aside = engine::FreeDamagedName(file, Common::Now());
    const std::string reason =
        fmt::format("it is {} bytes, more than a record can be ({} at most)", size, kMostFileBytes);
    fs::rename(file, aside, ec);
    if (ec) {
      // Read refuses it as well, and Write will not replace it.
      engine::Log::Error(
          fmt::format("{}: {}, and it could not be kept aside ({}): it is left "
                      "unread and not saved over",
                      file.string(), reason, ec.message()));
      continue;
    }
    engine::Log::Error(
        fmt::format("{}: {}: kept as {}, unread", file.string(), reason, aside.string()));
    kept.push_back({file.string(), aside.string(), reason});
  }
  return kept;
}

void EditorMaster::Delete() {
  std::error_code ec;
  fs::remove(PathFile1(), ec);
  fs::remove(PathFile2(), ec);
  PlayerPrefsSystem::SetIsDelete(true);
}

}  // namespace game
