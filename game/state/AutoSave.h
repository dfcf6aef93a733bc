#pragma once

#include <functional>

#include "engine/core/Time.h"

namespace game {

// Saves while the game is played, so that a crash or a power cut loses at most about half a
// minute: once kInterval of play has passed since the last save (any save: a purchase, a pause),
// it looks every kLook whether the record changed and, if so, saves it in the background. The
// look costs one writing of the text; the disk is waited for on a worker, never in the frame.
class AutoSave {
 public:
  static constexpr engine::Micros kInterval = 30'000'000;
  static constexpr engine::Micros kLook = 1'000'000;

  // Each frame while playing. `stamp` readies the record for a save (close times, version).
  void Tick(const std::function<void()>& stamp);

 private:
  engine::Micros nextLook_ = 0;
};

}  // namespace game
