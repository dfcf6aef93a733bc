#pragma once

namespace engine {

class SceneManager;

// Tests trigger overlaps once per frame, after everything moved, and delivers trigger-enter events.
class Physics2D {
 public:
  void Step(SceneManager& scenes);
  void Clear();
};

}  // namespace engine
