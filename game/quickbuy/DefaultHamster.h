#pragma once

#include <string>

#include "engine/core/Task.h"

namespace game {

class CloneTable;
class HamsterTable;

// The kind the quick-buy button sells: the clone table's lowest level for the level of the best
// hamster ever owned (`maxHamster`), of the stage being played; "" when the stage has no hamster
// of that level.
std::string DefaultHamsterID(const HamsterTable& hamsters, const CloneTable& clone,
                             const std::string& maxHamster, int stage);
// The same for the player's progress now, once the tables are there.
engine::Task<std::string> DefaultHamsterID();

}  // namespace game
