#include "game/shop/ShopTrade.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/boxes/HamsterCloner.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"

namespace game {

BigFloat ShopTrade::Discounted(const BigFloat& price) {
  return (price * BigFloat(4) / BigFloat(5)).Round();
}

std::optional<engine::Task<Hamster*>> ShopTrade::Buy(const std::string& id, const BigFloat& price) {
  ValueSystem& values = ValueSystem::Instance();
  if (values.Money() < price || PlaceGroup::Instance().IsFull()) return std::nullopt;
  // From here on nothing waits: the place is the purchase's and in the record at once.
  engine::Task<Hamster*> arrival = HamsterCloner::Instance().BuyHamster(id);
  values.MinusMoney(price);
  // Before the purchase's save, as the quick-buy logs its own: a reader of the log knows of
  // every purchase a stored record can hold.
  engine::Log::Info(fmt::format("Bought {} for {}", id, price.ToString()));
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  data.GetHamsterBuyState(id).HaveDiscount = false;
  data.AddHamsterBuyStateTimes(id);  // the one save of all of it
  return arrival;
}

bool ShopTrade::Upgrade(Hamster* bought, const std::string& id, const std::string& next) {
  Place* place = bought ? bought->GetPlace() : nullptr;
  if (!place || place->GetHamster() != bought || bought->ID != id || bought->HamsterRun) {
    engine::Log::Warning(
        fmt::format("The bought {} is no longer resting on its place: no upgrade", id));
    return false;
  }
  // Before the save that holds it, as a purchase is logged: a reader of the log (the kill loop)
  // then takes the bought hamster off the board with the box that comes for it.
  engine::Log::Info(fmt::format("Upgraded {} on place {} to {}", id, place->PlaceID, next));
  place->SetHamster(nullptr, true);
  PlayerDataSystem::Instance().SetPlaceStateEmpty(place->PlaceID, false);
  bought->MoveOut();
  // The box's place is in the record at once, and the box's arrival saves both.
  HamsterCloner::Instance().CloneBox(eBoxType::AdsUpgrade, next);
  return true;
}

void ShopTrade::GrantDiscount(const std::string& id) {
  PlayerDataSystem::Instance().SetHamsterBuyStateDiscount(id, true);
}

bool ShopTrade::GrantFree(const std::string& id) {
  if (PlaceGroup::Instance().IsFull()) {
    engine::Log::Warning(fmt::format("No free place for the free {}", id));
    return false;
  }
  HamsterCloner::Instance().CloneBox(eBoxType::AdsFree, id);
  return true;
}

}  // namespace game
