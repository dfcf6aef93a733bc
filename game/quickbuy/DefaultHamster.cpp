#include "game/quickbuy/DefaultHamster.h"

#include "game/assets/ResourceStation.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/SmallTables.h"

namespace game {

std::string DefaultHamsterID(const HamsterTable& hamsters, const CloneTable& clone,
                             const std::string& maxHamster, int stage) {
  const int level = clone.Min(std::to_string(hamsters.Level(maxHamster)));
  return hamsters.LevelToID(stage, level).value_or("");
}

engine::Task<std::string> DefaultHamsterID() {
  auto loadHamsters = ResourceStation::LoadJson<HamsterTable>();
  std::shared_ptr<const HamsterTable> hamsters = co_await loadHamsters;
  auto loadClone = ResourceStation::LoadJson<CloneTable>();
  std::shared_ptr<const CloneTable> clone = co_await loadClone;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  co_return DefaultHamsterID(*hamsters, *clone, data.GetMaxHamster(), data.NowScene());
}

}  // namespace game
