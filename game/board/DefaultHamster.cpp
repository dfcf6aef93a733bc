/*
 * Finds the default hamster's id: the level of the player's max hamster goes through the clone
 * table, and the resulting level becomes an id for the current scene, or "" without a match.
 */
#include "game/board/DefaultHamster.h"

#include "game/assets/ResourceStation.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/SmallTables.h"

namespace game {

std::string DefaultHamsterID() {
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  const CloneTable& clone = ResourceStation::Table<CloneTable>();
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  const int level = clone.Min(std::to_string(hamsters.Level(data.GetMaxHamster())));
  return hamsters.LevelToID(data.NowScene(), level).value_or("");
}

}  // namespace game
