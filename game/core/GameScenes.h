#pragma once

#include "engine/core/Task.h"

namespace engine {
class Engine;
}

namespace game {

// The game's two scenes: the loading screen (build index 0, "Scene/Loading.tmpl.json") and the
// game scene (1, "Scene/Game.tmpl.json"), with the game's sorting layers and template component
// types. Call once after the engine modules are up; then load scene 0.
void RegisterGameScenes(engine::Engine& engine);

// Loads the loading screen's art, so that its first frame is complete.
engine::Task<void> PreloadLoadingScreen(engine::Engine& engine);

// The game's own component types, by the names templates use.
void RegisterGameComponents();

}  // namespace game
