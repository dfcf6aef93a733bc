#pragma once

namespace game {

// Template types "BonusObject" (settings: particleGroup, moveSpeed, turnSpeed) and
// "PopupAdsProfit5X" (group, ads, close), and the offer's place in the popup line.
void RegisterBonusComponents();

}  // namespace game
