#pragma once

#include "engine/core/Signal.h"
#include "game/core/Singleton.h"

namespace game {

// What the main screen lights after a discovery, by the level of the best hamster reached.
struct DiscoveryMarks {
  bool shop = false;   // the shop button's mark
  bool album = false;  // the album button's mark (lit if a decoration waits there)
  bool operator==(const DiscoveryMarks&) const = default;
};

// What follows the new-hamster popup: the main screen's marks, the rate prompt and the
// tutorial's next step. It runs when the popup closes, and in its place when the popup cannot
// open, so that the tutorial and the milestones' controls never wait on a popup that failed.
class DiscoverySystem : public Singleton<DiscoverySystem> {
 public:
  static constexpr int START_LEVEL = 7, END_LEVEL = 21, INTERVAL = 3;  // the rate prompt's levels
  static constexpr int SHOP_LEVEL = 6;          // from here the shop's mark is lit
  static constexpr int INTERVAL_Furniture = 4;  // every fourth level lights the album's

  static DiscoveryMarks MarksFor(int level);
  // START_LEVEL, and every INTERVAL levels from 9 to END_LEVEL.
  static bool OffersRate(int level);

  // Marks to light, after a discovery; the main screen shows them.
  engine::Signal<DiscoveryMarks> MarksLit;

  // CheckToPopupRate, then the tutorial's CloseNewHamsterCheck.
  void AfterNewHamster();
  // The marks the best hamster's level earns, and the rate prompt at its levels.
  void CheckToPopupRate();
};

}  // namespace game
