#pragma once

#include <string>

#include "engine/core/Task.h"

namespace game {

// The kind the quick-buy button sells: the clone table's lowest level for the level of the best
// hamster ever owned, of the stage being played; "" when the stage has no hamster of that level.
engine::Task<std::string> DefaultHamsterID();

}  // namespace game
