#pragma once

namespace game {

// The shop's template types and its popups joining their eUI members: "PopupShop" (settings
// "group", "list", "money", "close", "rowGap", "listPadding", "isFullScreen"), "ElementShop"
// (a row: "icon", "name", "level", "buy", "cost", "lock", "unlockLevel", "discount", "free",
// "note", "bought") and "PopupAdsUpgrade" ("now", "next", "nowPicture", "nextPicture", "burst",
// "ads", "close", "isFullScreen"). Paths name children.
void RegisterShopComponents();

}  // namespace game
