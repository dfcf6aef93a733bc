#pragma once

#include "game/state/PlayerData.h"

namespace game {

// Refuses a record holding what the game never writes (negative money, level 0, a negative count,
// an enumeration value or bit outside its members) with a SaveTextError naming the member, so
// that the other slot is tried instead of a record the game would run wrong on.
void CheckSaveRecord(const PlayerData& data);

// Whether the record holds any stage's progress: one without is never preferred to one with.
bool HasStageData(const PlayerData& data);

}  // namespace game
