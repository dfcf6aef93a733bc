#pragma once

#include "engine/core/Task.h"

namespace game {

// The developers' cheats behind DebugMode::CanCheat (README, "Development").
class DebugCheats {
 public:
  // Every place of the board, in order, loses its box or hamster (a runner leaves the track)
  // and gets the kind of its own number: place 0 the first kind, place 1 the second, ... A
  // place past the last kind is left empty.
  static void CloneAllDifferent();
  static engine::Task<void> CloneAllDifferentAsync();
};

}  // namespace game
