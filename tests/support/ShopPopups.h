#pragma once

#include <string>
#include <vector>

namespace game {
class ElementShop;
class PopupAdsUpgrade;
class PopupShop;
}  // namespace game

namespace testing_support {

class Harness;

// The shop popup, once the station has loaded it.
game::PopupShop& Shop();
// The shop's row of a kind; a kind without one ends the test.
game::ElementShop& ShopRow(const std::string& id);
// The upgrade offer while it is open, else null.
game::PopupAdsUpgrade* UpgradeOffer();

// Every fraction the random source draws from now on is this one (the upgrade's chance among
// them); its whole numbers are these first (the choices of a free place), then any.
void DrawAlways(Harness& h, float value, std::vector<int> wholes = {});
// Buys the kind of the row (one whose Unlock is the top hamster) in the open shop with the
// upgrade's chance drawn, and waits until its upgrade offer stands open.
game::PopupAdsUpgrade& BuyForTheOffer(Harness& h, const std::string& row,
                                      std::vector<int> wholes = {});

}  // namespace testing_support
