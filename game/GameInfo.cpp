/*
 * Hands out the game title constant through a plain function.
 */
#include "game/GameInfo.h"

namespace game {

const char* GameTitle() {
  return kGameTitle;
}

}  // namespace game
