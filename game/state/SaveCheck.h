#pragma once

#include "game/state/PlayerData.h"

namespace game {

// Refuses a record that is meaningless to the game although it reads (a negative amount, a stage
// numbered below 1) with a SaveTextError naming the member, so that the other slot is tried
// instead. Every other value the game cannot use is put right by the reader (ReadSaveText), and
// board places the board cannot show are left to the board, which names them and keeps them.
void CheckSaveRecord(const PlayerData& data);

// Whether the record holds any stage's progress: one without is never preferred to one with.
bool HasStageData(const PlayerData& data);

}  // namespace game
