#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

// The developers' hidden spot on the main screen (README, "Development"): with their cheats
// allowed a tap on it adds CHEAT_MONEY; in a player's game the spot is switched off, so it takes
// no touch at all.
class MoneyCheat : public engine::Component {
 public:
  static constexpr long long CHEAT_MONEY = 10'000'000'000;  // ten to the tenth

  static void CheatAddMoney();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Handle click_;
};

}  // namespace game
