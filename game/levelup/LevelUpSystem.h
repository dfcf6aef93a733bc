#pragma once

#include "engine/core/Handle.h"
#include "game/core/Singleton.h"

namespace game {

// Lines the level-up popup up each time the player reaches a level, with the new level and the
// reward that was paid; the popup station opens it in its turn. The game starts it with the
// economy, before the first merge can raise a level.
class LevelUpSystem : public Singleton<LevelUpSystem> {
 public:
  LevelUpSystem();
  ~LevelUpSystem();
  LevelUpSystem(const LevelUpSystem&) = delete;
  LevelUpSystem& operator=(const LevelUpSystem&) = delete;

 private:
  engine::Handle levelUp_;
};

}  // namespace game
