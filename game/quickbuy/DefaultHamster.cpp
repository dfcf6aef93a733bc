/*
 * Waits for the two tables, one after the other, then applies the shared rule to the player's
 * progress.
 */
#include "game/quickbuy/DefaultHamster.h"

#include "game/assets/ResourceStation.h"
#include "game/quickbuy/LvMinOffer.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/SmallTables.h"

namespace game {

engine::Task<std::string> DefaultHamsterID() {
  auto loadHamsters = ResourceStation::LoadJson<HamsterTable>();
  std::shared_ptr<const HamsterTable> hamsters = co_await loadHamsters;
  auto loadClone = ResourceStation::LoadJson<CloneTable>();
  std::shared_ptr<const CloneTable> clone = co_await loadClone;
  // Progress is read after both waits, so the answer fits the top hamster and stage of that
  // moment.
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  co_return DefaultHamsterID(*hamsters, *clone, data.GetMaxHamster(), data.NowScene());
}

}  // namespace game
