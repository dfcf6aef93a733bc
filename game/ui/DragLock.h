#pragma once

#include "game/core/Singleton.h"

namespace game {

// The finger's one drag: set while the player drags a hamster. The board starts no second drag
// and the bonus runner takes no tap meanwhile, and every button of the main screen ignores taps.
// It lives with the screen's controls, which all obey it; the board, which sets it, uses them.
class DragLock : public Singleton<DragLock> {
 public:
  bool IsDragHouse = false;
};

}  // namespace game
