/*
 * Passes the save record between its holder and one SLMaster, which does the reading and writing.
 * Both kinds of save go through Write, which also sets the time AutoSave measures its interval
 * from.
 */
#include "game/state/PlayerDataStore.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/prefs/PlayerPrefsSystem.h"

namespace game {
namespace {

engine::Micros PlayTime() {
  return engine::Engine::Current().GetTime().Now(engine::TimeKind::Real);
}

}  // namespace

PlayerDataStore::PlayerDataStore() = default;
PlayerDataStore::~PlayerDataStore() = default;

SLMaster& PlayerDataStore::Master() {
  if (!slMaster_) slMaster_ = SLMaster::GetSLMaster();
  return *slMaster_;
}

PlayerData PlayerDataStore::Load() {
  slMaster_ = SLMaster::GetSLMaster();
  PlayerData data = slMaster_->Load();
  loadDamage_ = slMaster_->Damaged();
  lastSaveAt_ = PlayTime();
  return data;
}

void PlayerDataStore::Save(const PlayerData& data) {
  Write(data, false);
}

void PlayerDataStore::SaveInBackground(const PlayerData& data) {
  Write(data, true);
}

void PlayerDataStore::Write(const PlayerData& data, bool inBackground) {
  // Returns before the time is set, so a refused save leaves LastSaveAt as it was.
  if (PlayerPrefsSystem::IsDelete()) return;
  SLMaster& master = Master();
  lastSaveAt_ = PlayTime();
  if (inBackground)
    master.SaveInBackground(data);
  else
    master.Save(data);
  loadDamage_ = master.Damaged();  // a held save may have kept the unreadable texts now
}

void PlayerDataStore::PollBackground() {
  // Without a storage no save has begun, so there is nothing to hear.
  if (slMaster_) slMaster_->PollBackground();
}

bool PlayerDataStore::Changed(const PlayerData& data) {
  return Master().Changed(data);
}

void PlayerDataStore::Delete() {
  engine::Log::Info("Delete All PlayerData");
  SLMaster& master = Master();
  // A worker still writing could bring the save back after the delete, so it is waited for first.
  master.WaitForBackground();
  master.DeleteSave();
}

}  // namespace game
