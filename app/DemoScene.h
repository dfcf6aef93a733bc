#pragma once

namespace engine {
class Engine;
}

namespace app {

// A small scene that exercises the engine until the game's own scenes exist: nodes orbiting a
// parent, a tweened runner, squares to drag and a button that spawns more.
void RegisterDemoScenes(engine::Engine& engine);

}  // namespace app
