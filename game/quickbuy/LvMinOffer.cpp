#include "game/quickbuy/LvMinOffer.h"

#include "game/quickbuy/DefaultHamster.h"
#include "game/state/PlayerDataSystem.h"

namespace game {

LvMinOffer GetLvMinOffer(const HamsterTable& hamsters, const CloneTable& clone,
                         const ShopTable& shop, const std::string& maxHamster, int stage,
                         const std::function<int(const std::string&)>& timesBought) {
  LvMinOffer offer;
  offer.id = DefaultHamsterID(hamsters, clone, maxHamster, stage);
  offer.cost = PlayerDataSystem::NewCost(hamsters, shop, offer.id, timesBought(offer.id));
  return offer;
}

}  // namespace game
