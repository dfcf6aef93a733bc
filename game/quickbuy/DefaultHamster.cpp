#include "game/quickbuy/DefaultHamster.h"

#include "game/assets/ResourceStation.h"
#include "game/quickbuy/LvMinOffer.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/SmallTables.h"

namespace game {

std::string DefaultHamsterID() {
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  const CloneTable& clone = ResourceStation::Table<CloneTable>();
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  return DefaultHamsterID(hamsters, clone, data.GetMaxHamster(), data.NowScene());
}

}  // namespace game
