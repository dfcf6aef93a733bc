#pragma once

#include "engine/platform/PlatformEvent.h"

namespace engine {

class SceneManager;
class Camera;

// Turns raw pointer samples into pointer events on UI elements and scene objects.
class Input {
 public:
  Input(SceneManager& scenes, const Camera& camera) : scenes_(scenes), camera_(camera) {}
  void Handle(const PointerInput& in);
  // Forgets every pressed pointer (scene loads, app pause).
  void CancelAll();

 private:
  SceneManager& scenes_;
  const Camera& camera_;
};

}  // namespace engine
