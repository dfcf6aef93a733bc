#pragma once

#include <optional>
#include <string>

#include "engine/math/Vec.h"

namespace game {

// The quick-buy's hamster of that kind on one of the spawner's random free places: the place is
// the buyer's at once and its entry is written into the record in memory (the buyer's save holds
// it with the money spent); the hamster arrives from the pool a moment later and glides in from
// `glideFrom` (the buy button). False, and nothing, on a full board.
bool BuyLvMinHamster(const std::string& id, std::optional<engine::Vec2> glideFrom);

}  // namespace game
