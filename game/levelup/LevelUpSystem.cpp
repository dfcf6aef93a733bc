/*
 * Listens for level-ups and lines the popup up with the level first and the reward second, the
 * order and exact types PopupLevelUp::PopShow expects; without a popup station the event is
 * dropped.
 */
#include "game/levelup/LevelUpSystem.h"

#include <any>
#include <utility>

#include "game/state/ValueSystem.h"
#include "game/ui/UIStation.h"

namespace game {

LevelUpSystem::LevelUpSystem() {
  levelUp_ = ValueSystem::Instance().LevelUpReady.Connect([](int level, BigFloat reward) {
    if (UIStation* popups = UIStation::Find())
      popups->AddToLine(eUI::LevelUp, {std::any(level), std::any(std::move(reward))});
  });
}

LevelUpSystem::~LevelUpSystem() {
  levelUp_.Dispose();
}

}  // namespace game
