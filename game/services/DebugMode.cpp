/*
 * Allows cheats only in a development run with a current engine.
 */
#include "game/services/DebugMode.h"

#include "engine/Engine.h"

namespace game {

bool DebugMode::CanCheat() {
  return engine::Engine::HasCurrent() && engine::Engine::Current().Info().development;
}

}  // namespace game
