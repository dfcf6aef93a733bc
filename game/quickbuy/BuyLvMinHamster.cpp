/*
 * Puts a bought hamster on a random free place; the caller takes the money only after true comes
 * back.
 */
#include "game/quickbuy/BuyLvMinHamster.h"

#include "game/board/Place.h"
#include "game/boxes/HamsterCloner.h"

namespace game {

bool BuyLvMinHamster(const std::string& id, std::optional<engine::Vec2> glideFrom) {
  Place* place = HamsterCloner::Instance().RandomEmptyPlace();
  if (!place) return false;
  place->BuyLvMinHamster(id, glideFrom);
  return true;
}

}  // namespace game
