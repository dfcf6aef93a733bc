/*
 * Turns the best hamster's level into what follows a discovery. The marks are emitted and the rate
 * popup is lined up first, and only then does the tutorial move on.
 */
#include "game/discovery/DiscoverySystem.h"

#include "game/assets/ResourceStation.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UIStation.h"

namespace game {

DiscoveryMarks DiscoverySystem::MarksFor(int level) {
  // Level 8 lights both marks, level 4 the album's alone; without the test for 0, level 0 would
  // light it too.
  return {level >= SHOP_LEVEL, level > 0 && level % INTERVAL_Furniture == 0};
}

bool DiscoverySystem::OffersRate(int level) {
  // True for 7, 9, 12, 15, 18 and 21.
  return level == START_LEVEL || (level >= 9 && level <= END_LEVEL && level % INTERVAL == 0);
}

void DiscoverySystem::AfterNewHamster() {
  CheckToPopupRate();
  TutorialSystem::Instance().CloseNewHamsterCheck();
}

void DiscoverySystem::CheckToPopupRate() {
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  const int level = table.Level(PlayerDataSystem::Instance().GetMaxHamster());
  const DiscoveryMarks marks = MarksFor(level);
  if (marks.shop || marks.album) MarksLit.Emit(marks);
  // The rate popup is the settings' (above this folder): lined up by its member.
  if (OffersRate(level) && !PlayerPrefsSystem::IsRate())
    if (UIStation* station = UIStation::Find()) station->AddToLine(eUI::Rate, {});
}

}  // namespace game
