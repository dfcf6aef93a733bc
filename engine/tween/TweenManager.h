#pragma once

#include "engine/core/Time.h"

namespace engine {

// Runs every tween; the engine advances it once per frame.
class TweenManager {
 public:
  void Advance(const Time& time);
  void KillAll();
};

}  // namespace engine
