#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "KillLoopPlay.h"
#include "engine/core/Log.h"
#include "game/state/PlayerData.h"

namespace testing_support {

// The levels of the game's own hamster table, as the kill loop reads them.
const kill_loop::Levels& GameLevels();

// What the kill loop's books say of a stored record after a game under test logged what `log`
// holds since `start` was its record: empty when they allow it. `records` keeps only the log's
// first ones: a kill before the later lines were written.
std::string AuditStored(const engine::LogCapture& log, const game::PlayerData& start,
                        const game::PlayerData& stored,
                        std::size_t records = std::numeric_limits<std::size_t>::max());

}  // namespace testing_support
