// The record a simulated player starts from: a new player's, just past the guided lesson.
#pragma once

#include "engine/core/Clock.h"
#include "game/state/PlayerData.h"

namespace sim {

// Every guided step of the lesson done (ClickBuy1st 1, ClickBuy2nd 2, DragToMerge1 4,
// DragToTrack1 8, NewBox 32, OpenBox 64, DragToMerge2 128, DragToTrack2 256), and what the lesson
// leaves: two level-1 hamsters bought (300 + 321) out of the 2000 a new player has, merged into a
// level 2 that ran one lap (96), the lesson's box of a level 2 merged onto it, and the level 3
// running from the lesson's place 1; 1 + 2 experience.
game::PlayerData LessonDoneRecord(engine::DateTime now);

}  // namespace sim
