#pragma once

#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/core/BigFloat.h"

namespace game {

class Hamster;

// What the shop changes in the player's progress. Each change is whole: all of its parts are in
// the record before the one save that stores it, so a game killed at any moment restarts with
// all of it or none of it.
class ShopTrade {
 public:
  // A price after the advert's discount: four fifths of it, rounded to whole money, halves up.
  static BigFloat Discounted(const BigFloat& price);

  // One hamster of the kind for the price: a free place is taken for it, the money is taken,
  // the purchase is counted and a waiting discount used up, and then all of it is saved at once.
  // The hamster itself stands on its place when the task ends. None, and nothing changed, when
  // no place is free or the money does not reach the price.
  static std::optional<engine::Task<Hamster*>> Buy(const std::string& id, const BigFloat& price);

  // The bought hamster leaves the board and a box holding the next kind drops on a free place;
  // the emptied place and the box are stored by the same save. False, and nothing changed, when
  // that hamster no longer stands resting on a place as the kind it was bought as.
  static bool Upgrade(Hamster* bought, const std::string& id, const std::string& next);

  // The next purchase of the kind costs four fifths; stored at once.
  static void GrantDiscount(const std::string& id);
  // A box holding the kind drops on a free place and is stored; false when none is free.
  static bool GrantFree(const std::string& id);
};

}  // namespace game
