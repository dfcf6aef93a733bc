/*
 * Gates the periodic save: cheap tests of time and state come first, the comparison of the whole
 * record only once they pass.
 */
#include "game/state/AutoSave.h"

#include "engine/Engine.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/state/PlayerDataSystem.h"

namespace game {

void AutoSave::Tick(const std::function<void()>& stamp) {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  PlayerDataStore& store = data.Store();
  store.PollBackground();
  const engine::Micros now = engine::Engine::Current().GetTime().Now(engine::TimeKind::Real);
  if (now < nextLook_ || !data.IsLoaded() || PlayerPrefsSystem::IsDelete()) return;
  nextLook_ = now + kLook;
  if (now - store.LastSaveAt() < kInterval || !store.Changed(data.Data())) return;
  // Stamped only after Changed has said yes, since a fresh close time would itself make the record
  // differ.
  stamp();
  store.SaveInBackground(data.Data());
}

}  // namespace game
