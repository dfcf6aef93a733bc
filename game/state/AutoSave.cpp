#include "game/state/AutoSave.h"

#include "engine/Engine.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/state/PlayerDataSystem.h"

namespace game {

void AutoSave::Tick(const std::function<void()>& stamp) {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  data.PollBackgroundSave();
  const engine::Micros now = engine::Engine::Current().GetTime().Now(engine::TimeKind::Real);
  if (now < nextLook_ || !data.IsLoaded() || PlayerPrefsSystem::IsDelete()) return;
  nextLook_ = now + kLook;
  if (now - data.LastSaveAt() < kInterval || !data.HasUnsavedChanges()) return;
  stamp();
  data.SaveInBackground();
}

}  // namespace game
