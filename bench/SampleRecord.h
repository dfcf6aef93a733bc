#pragma once

#include "engine/core/Clock.h"
#include "game/state/PlayerData.h"

namespace bench_support {

// The record of a long game, as the save benchmarks write and read it: 15 places, 10 of them
// running, 30 kinds bought, every decoration, long amounts of money.
game::PlayerData LongGameRecord(engine::DateTime now);

}  // namespace bench_support
