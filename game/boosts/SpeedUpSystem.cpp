/*
 * Ties the shared cooldown logic to the speed boost's stored end time, its ValueTable duration and
 * its own pair of states.
 */
#include "game/boosts/SpeedUpSystem.h"

#include "game/assets/ResourceStation.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/SmallTables.h"
#include "game/ui/UIStation.h"

namespace game {

engine::DateTime SpeedUpSystem::EndTime() {
  return PlayerDataSystem::Instance().GetSpeedUpEndTime();
}

void SpeedUpSystem::SetEndTime(engine::DateTime end) {
  PlayerDataSystem::Instance().SetSpeedUpEndTime(end);
}

int SpeedUpSystem::AddTime() {
  return ResourceStation::Table<ValueTable>().SpeedUp_Second();
}

void SpeedUpSystem::SetState(eCoolDownStateNow state) {
  SetStateOf<SpeedUpStateIdle, SpeedUpStateCD>(state);
}

void SpeedUpSystem::BeforeGrantShows(bool first) {
  if (!first) return;
  // With no UIStation the popup is skipped and the method still returns normally, so a grant does
  // not depend on the UI.
  if (UIStation* popups = UIStation::Find()) popups->AddToLine(eUI::SpeedUp, {});
}

}  // namespace game
