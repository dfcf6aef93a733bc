#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/state/PlayerData.h"

namespace engine {
class PrefsStore;
}

namespace game {

// What a load did when neither slot could be read: the record it returned is a new one, and the
// unreadable texts were kept aside under these names.
struct DamagedSave {
  std::string reason;
  std::vector<std::string> keptAs;
  // False when some unreadable text could not be kept aside (a full disk): nothing is saved over
  // it until a later save manages to keep it.
  bool keptAll = true;
};

// One save's durable part, planned on the main thread and done wherever the store is at hand:
// the text into `first`, then into `second`, then the toggle set so that `second` is read first.
struct SavePlan {
  std::string first, second, text;
  int toggle = 0;  // the toggle's value that has `second` read first
};

// Storage of the record in two slots written together at every save and read with a fall-back
// from one to the other; a toggle chooses which is read first and changes after each complete
// save, so an interrupted save always leaves one complete slot to read.
class SLMaster {
 public:
  SLMaster();
  virtual ~SLMaster();
  virtual PlayerData Load();
  // True when the record reached both slots.
  virtual bool Save(const PlayerData& data);
  virtual void DeleteSave() = 0;

  // Saves off the main thread: the text is made here, the durable writes (which wait for the
  // disk) run on a worker over a store connection of its own. A later Save or Load waits for it.
  void SaveInBackground(const PlayerData& data);
  // Called each frame: reports a finished background save; true while one is under way.
  bool PollBackground();
  void WaitForBackground();

  PlayerData NewData() const;
  // The files in the data folder in development mode (--dev), else the preference store.
  static std::unique_ptr<SLMaster> GetSLMaster();

  // Set by a Load that found both slots unreadable.
  const std::optional<DamagedSave>& Damaged() const { return damaged_; }
  // Whether the record differs from what was last loaded or saved.
  bool Changed(const PlayerData& data) const;

 protected:
  // The two slots, in the order of the toggle at its value `second`.
  virtual std::string Slot(bool second) const = 0;
  // Whether there is a record to read at all (else a new player starts).
  virtual bool AnySlotExists() const = 0;
  // A slot's text; "" when it is absent. Throws with the reason when something is there that
  // cannot hold a record (a folder, say): the slot is then unreadable.
  virtual std::string Read(const std::string& slot) const = 0;
  // False with the reason when the text did not reach the slot, and `diskFull` set when that
  // was for want of room. `store` is the connection of the thread doing the save.
  virtual bool Write(engine::PrefsStore& store, const std::string& slot, const std::string& text,
                     std::string& error, bool& diskFull) = 0;
  // Keeps an unreadable text under a new name; returns that name ("" when it could not).
  virtual std::string KeepDamaged(const std::string& slot, const std::string& text) = 0;
  // A slot moved aside unread before the load, and why.
  struct KeptAside {
    std::string slot, keptAs, reason;
  };
  // What a start must tidy before reading (leftovers of a write the process did not finish);
  // returns the slots it kept aside, told with the rest when no slot can be read.
  virtual std::vector<KeptAside> Tidy() { return {}; }
  // "Root" or "File": the word of the load log lines.
  virtual const char* Medium() const = 0;

 private:
  // The slot's record, or null with the error; `text` gets what the slot holds, `putRight` the
  // number of values the reader could not use.
  std::optional<PlayerData> TryRead(const std::string& slot, bool backup, std::string& error,
                                    std::string* text = nullptr, int* putRight = nullptr);
  std::optional<PlayerData> LoadUnknownToggle();
  // What a save's durable part reached.
  struct Outcome {
    bool first = false, second = false;  // the slots that took the text
    bool toggled = false;                // the toggle names a slot that took it: the save is safe
    std::string error;                   // what failed, "" when nothing did
    bool diskFull = false;               // a write failed for want of room
    std::string note;                    // room made on the disk for it
  };
  std::optional<SavePlan> Plan(const PlayerData& data);
  Outcome Commit(engine::PrefsStore& store, const SavePlan& plan);
  // Commit, and when the disk was full, once more after the engine gave up the room it can
  // (engine::Engine::DiskRoom); the outcome's note then says what was freed.
  Outcome CommitMakingRoom(engine::PrefsStore& store, const SavePlan& plan,
                           const std::function<std::uint64_t()>& makeRoom);
  // Logs how the save went; true when it reached both slots.
  bool Acknowledge(const SavePlan& plan, const PlayerData& data, const Outcome& outcome);
  bool KeepPending();

  std::optional<DamagedSave> damaged_;
  // Unreadable texts that could not be kept yet: (slot, text).
  std::vector<std::pair<std::string, std::string>> unkept_;
  // The slot the record came from when the toggle could not be read: the save writes the other.
  std::optional<std::string> loadedFrom_;
  std::string lastText_;  // the record as last loaded or saved, to tell a change
  struct Background;
  std::unique_ptr<Background> background_;
};

// The record in the preference store under "GameSave1" and "GameSave2".
class RootMaster : public SLMaster {
 public:
  static constexpr const char* SaveKey1 = "GameSave1";
  static constexpr const char* SaveKey2 = "GameSave2";
  std::string UseKey() const;
  std::string UseKeyBackup() const;
  void DeleteSave() override { Delete(); }
  // Removes both slots and stops saving for this run.
  static void Delete();

 protected:
  std::string Slot(bool second) const override { return second ? SaveKey2 : SaveKey1; }
  bool AnySlotExists() const override;
  std::string Read(const std::string& slot) const override;
  bool Write(engine::PrefsStore& store, const std::string& slot, const std::string& text,
             std::string& error, bool& diskFull) override;
  std::string KeepDamaged(const std::string& slot, const std::string& text) override;
  const char* Medium() const override { return "Root"; }
};

// The record in the files "GameSave1.dat" and "GameSave2.dat" of the data folder, for
// development: they can be read and edited by hand.
class EditorMaster : public SLMaster {
 public:
  static constexpr const char* FileName1 = "GameSave1.dat";
  static constexpr const char* FileName2 = "GameSave2.dat";
  // No record comes near this (a full board's is a few kilobytes): a larger file is something
  // else, and is kept aside unread.
  static constexpr std::uintmax_t kMostFileBytes = 16 * 1024 * 1024;
  static std::filesystem::path PathFile1();
  static std::filesystem::path PathFile2();
  std::filesystem::path UsePath() const;
  std::filesystem::path UsePathBackup() const;
  void DeleteSave() override { Delete(); }
  static void Delete();

 protected:
  std::string Slot(bool second) const override {
    return (second ? PathFile2() : PathFile1()).string();
  }
  bool AnySlotExists() const override;
  std::string Read(const std::string& slot) const override;
  bool Write(engine::PrefsStore& store, const std::string& slot, const std::string& text,
             std::string& error, bool& diskFull) override;
  std::string KeepDamaged(const std::string& slot, const std::string& text) override;
  std::vector<KeptAside> Tidy() override;
  const char* Medium() const override { return "File"; }
};

}  // namespace game
