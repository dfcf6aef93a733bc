#pragma once

#include <functional>
#include <string>

#include "game/core/BigFloat.h"

namespace game {

class CloneTable;
class HamsterTable;
class ShopTable;

// The quick-buy's rules from the tables and the stage's progress alone.

// The kind the button sells (DefaultHamsterID() asks it for the player's progress now): the
// clone table's lowest level for the level of the best hamster ever owned (`maxHamster`), of the
// stage being played; "" when the stage has no hamster of that level.
std::string DefaultHamsterID(const HamsterTable& hamsters, const CloneTable& clone,
                             const std::string& maxHamster, int stage);

// What the button sells now, and for how much.
struct LvMinOffer {
  std::string id;    // the default kind; "" when the stage has no hamster of its level
  BigFloat cost{0};  // the price of one more of it
};

// The offer: the default kind at the price of one more of it after `timesBought(kind)` purchases
// (PlayerDataSystem::NewCost, the shop's rule too).
LvMinOffer GetLvMinOffer(const HamsterTable& hamsters, const CloneTable& clone,
                         const ShopTable& shop, const std::string& maxHamster, int stage,
                         const std::function<int(const std::string&)>& timesBought);

}  // namespace game
