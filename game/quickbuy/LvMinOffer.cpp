/*
 * Works out the quick-buy's kind first and its price from that kind, so the two always belong
 * together.
 */
#include "game/quickbuy/LvMinOffer.h"

#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/SmallTables.h"

namespace game {

std::string DefaultHamsterID(const HamsterTable& hamsters, const CloneTable& clone,
                             const std::string& maxHamster, int stage) {
  // The top hamster's level, turned into text, is the key for the clone table's lowest level.
  const int level = clone.Min(std::to_string(hamsters.Level(maxHamster)));
  return hamsters.LevelToID(stage, level).value_or("");
}

LvMinOffer GetLvMinOffer(const HamsterTable& hamsters, const CloneTable& clone,
                         const ShopTable& shop, const std::string& maxHamster, int stage,
                         const std::function<int(const std::string&)>& timesBought) {
  LvMinOffer offer;
  offer.id = DefaultHamsterID(hamsters, clone, maxHamster, stage);
  // An empty id is not filtered out: timesBought and NewCost are asked about "" as well.
  offer.cost = PlayerDataSystem::NewCost(hamsters, shop, offer.id, timesBought(offer.id));
  return offer;
}

}  // namespace game
