/*
 * Looks up the shop, its rows and the upgrade offer among the UI station's popups, and drives a
 * purchase as far as that offer. Shop and ShopRow throw when they find nothing, while UpgradeOffer
 * gives null, so BuyForTheOffer can poll it frame by frame.
 */
#include "support/ShopPopups.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/ui/UiButton.h"
#include "game/shop/ElementShop.h"
#include "game/shop/PopupAdsUpgrade.h"
#include "game/shop/PopupShop.h"
#include "game/ui/UIStation.h"
#include "support/Controls.h"
#include "support/Harness.h"
#include "support/Must.h"

namespace testing_support {

game::PopupShop& Shop() {
  auto& loaded = game::UIStation::Instance().Collection();
  const auto it = loaded.find(game::eUI::Shop);
  // A missing entry and one of another type both become null, and Must reports them alike.
  return Must(it == loaded.end() ? nullptr : dynamic_cast<game::PopupShop*>(it->second),
              "the shop");
}

game::ElementShop& ShopRow(const std::string& id) {
  for (game::ElementShop* row : Shop().ElementShops)
    if (row->ID == id) return *row;
  throw std::runtime_error(fmt::format("the shop has no row {}", id));
}

game::PopupAdsUpgrade* UpgradeOffer() {
  // Checked first because at() throws for a key the collection lacks.
  if (!game::UIStation::IsPopupOpen(game::eUI::AdsUpgrade)) return nullptr;
  return dynamic_cast<game::PopupAdsUpgrade*>(
      game::UIStation::Instance().Collection().at(game::eUI::AdsUpgrade));
}

void DrawAlways(Harness& h, float value, std::vector<int> wholes) {
  engine::ScriptedRandom& scripted = h.ScriptRandom(7);
  // The value holds for 2000 float draws; after them the source seeded with 7 answers.
  for (int i = 0; i < 2000; ++i) scripted.QueueFloat(value);
  for (int w : wholes) scripted.QueueInt(w);
}

game::PopupAdsUpgrade& BuyForTheOffer(Harness& h, const std::string& row, std::vector<int> wholes) {
  // The draws are queued before the tap, so the purchase already meets them.
  DrawAlways(h, 0, std::move(wholes));
  TapUi(h, ShopRow(row).ButtonBuy);
  if (!h.RunUntil([] { return UpgradeOffer() != nullptr; }, 120))
    throw std::runtime_error("no upgrade offer after the purchase");
  h.RunSeconds(0.5);
  // Looked up again after the extra 30 frames: an offer closed in the meantime throws here.
  return Must(UpgradeOffer());
}

}  // namespace testing_support
