#pragma once

#include "engine/core/Task.h"

namespace engine {
class Engine;
}

namespace app {

// The engine demo shown until the game's own scenes exist: a spinning SVG flower, an animated
// hamster switching states, coin bursts, a trail, greetings in four scripts with the coin icon, a
// button and a scroll list. Its layout lives in the templates under assets/Demo.
void RegisterDemoScenes(engine::Engine& engine);

// Loads the demo's art and templates ahead of its first frame.
engine::Task<void> PreloadDemo(engine::Engine& engine);

}  // namespace app
