#pragma once

#include <functional>
#include <string>

#include "game/core/BigFloat.h"

namespace game {

class CloneTable;
class HamsterTable;
class ShopTable;

// What the quick-buy button sells now, and for how much.
struct LvMinOffer {
  std::string id;    // the default kind; "" when the stage has no hamster of its level
  BigFloat cost{0};  // the price of one more of it
};

// The offer from the tables and the stage's progress alone: the default kind (DefaultHamsterID)
// at the price of one more of it after `timesBought(kind)` purchases (PlayerDataSystem::NewCost,
// the shop's rule too).
LvMinOffer GetLvMinOffer(const HamsterTable& hamsters, const CloneTable& clone,
                         const ShopTable& shop, const std::string& maxHamster, int stage,
                         const std::function<int(const std::string&)>& timesBought);

}  // namespace game
