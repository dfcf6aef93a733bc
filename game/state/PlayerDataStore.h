#pragma once

#include <memory>
#include <optional>

#include "engine/core/Time.h"
#include "game/state/PlayerData.h"
#include "game/state/SaveSlots.h"

namespace game {

// The save record's way to storage and back, for the service that holds the record: the storage
// of the run (chosen at the load: the data folder's files in development mode, else the
// preference store), saves made at once or with the disk waited for on a worker, whether a record
// differs from the one last loaded or saved, what a load found damaged and when the last save
// began. Once the save is deleted (the preferences' delete flag) nothing is written in the run.
class PlayerDataStore {
 public:
  PlayerDataStore();
  ~PlayerDataStore();

  PlayerData Load();
  void Save(const PlayerData& data);
  // The same save, its writes done on a worker so that the frame does not wait for the disk.
  void SaveInBackground(const PlayerData& data);
  // Each frame: hears how a background save ended.
  void PollBackground();
  bool Changed(const PlayerData& data);
  void Delete();

  // Real play time (engine time, unscaled) of the last save begun, or of the load.
  engine::Micros LastSaveAt() const { return lastSaveAt_; }
  // Set when neither save slot could be read at the load: the record is a new one.
  const std::optional<DamagedSave>& LoadDamage() const { return loadDamage_; }

 private:
  // The storage the load chose, or the run's one when a save comes first (tools, tests).
  SLMaster& Master();
  void Write(const PlayerData& data, bool inBackground);

  std::unique_ptr<SLMaster> slMaster_;
  std::optional<DamagedSave> loadDamage_;
  engine::Micros lastSaveAt_ = 0;
};

}  // namespace game
