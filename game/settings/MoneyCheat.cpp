/*
 * Adds a fixed sum of coins at a tap, checking the cheat permission both when the spot is switched
 * on and again at the tap.
 */
#include "game/settings/MoneyCheat.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "game/core/BigFloat.h"
#include "game/services/DebugMode.h"
#include "game/state/ValueSystem.h"

namespace game {

void MoneyCheat::CheatAddMoney() {
  if (!DebugMode::CanCheat()) return;
  ValueSystem::Instance().AddMoney(BigFloat(CHEAT_MONEY));
  engine::Log::Info("cheat: ten billion coins");
}

void MoneyCheat::OnEnable() {
  if (!DebugMode::CanCheat()) {
    GetNode().SetActive(false);
    return;
  }
  // Switched on again, the spot keeps its first connection; a second one would add the money twice
  // for each tap.
  if (!click_.IsEmpty()) return;
  if (auto* button = GetNode().GetComponent<engine::UiButton>())
    click_ = button->OnClick().Connect([] { CheatAddMoney(); });
  else
    engine::Log::Error("the money cheat's spot has no button");
}

void MoneyCheat::OnDestroy() {
  click_.Dispose();
}

}  // namespace game
