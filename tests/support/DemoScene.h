#pragma once

#include "engine/core/Task.h"

namespace engine {
class Engine;
}

namespace testing_support {

// The engine demo the engine's own end-to-end tests play (screenshot, replay): a spinning SVG
// flower, an animated hamster switching states, coin bursts, a trail, greetings in four scripts
// with the coin icon, a button and a scroll list. Its layout lives in the templates under
// assets/Demo.
void RegisterDemoScenes(engine::Engine& engine);

// Loads the demo's art and templates ahead of its first frame.
engine::Task<void> PreloadDemo(engine::Engine& engine);

}  // namespace testing_support
