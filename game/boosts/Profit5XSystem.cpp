/*
 * Fills in the profit boost's part of the shared cooldown logic: the end time is kept by
 * PlayerDataSystem, the time to add comes from ValueTable, and SetStateOf gets the two state
 * classes. Nothing is cached in between.
 */
#include "game/boosts/Profit5XSystem.h"

#include "game/assets/ResourceStation.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/SmallTables.h"
#include "game/ui/UIStation.h"

namespace game {

engine::DateTime Profit5XSystem::EndTime() {
  return PlayerDataSystem::Instance().GetProfit5XEndTime();
}

void Profit5XSystem::SetEndTime(engine::DateTime end) {
  PlayerDataSystem::Instance().SetProfit5XEndTime(end);
}

int Profit5XSystem::AddTime() {
  return ResourceStation::Table<ValueTable>().Profit5X_Second();
}

void Profit5XSystem::SetState(eCoolDownStateNow state) {
  SetStateOf<Profit5XStateIdle, Profit5XStateCD>(state);
}

void Profit5XSystem::AfterGrantShows() {
  if (UIStation::IsPopupOpen(eUI::AdsProfit5X)) UIStation::HidePopup(eUI::AdsProfit5X);
}

}  // namespace game
