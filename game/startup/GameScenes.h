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

// Chooses the text language and loads the loading screen's art and texts, so that its first
// frame is complete and in the player's language.
engine::Task<void> PreloadLoadingScreen(engine::Engine& engine);

// The game's own component types, by the names templates use.
void RegisterGameComponents();

}  // namespace game
