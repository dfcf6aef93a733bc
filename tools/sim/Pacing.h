// The pacing figures read from a simulated player's deeds (docs/balance.md names the aims).
#pragma once

#include <vector>

#include "Player.h"

namespace sim {

// The longest time between `from` and `until` in which the player neither merged, bought nor
// opened a box: the time with nothing to buy or merge.
double LongestWithoutProgress(const std::vector<Deed>& deeds, double from, double until);

}  // namespace sim
