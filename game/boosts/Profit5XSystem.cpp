#include "game/boosts/Profit5XSystem.h"

#include "game/assets/ResourceStation.h"
#include "game/presentation/MusicSystem.h"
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

engine::Task<int> Profit5XSystem::AddTime() {
  auto load = ResourceStation::LoadJson<ValueTable>();
  auto table = co_await load;
  co_return table->Profit5X_Second();
}

void Profit5XSystem::SetState(eCoolDownStateNow state) {
  SetStateOf<Profit5XStateIdle, Profit5XStateCD>(state);
}

engine::Task<void> Profit5XSystem::AdsCDCallBack() {
  MusicSystem::Instance().PlaySound(SoundName::AdsFinish);
  // [Analytics] FinishAds_Profit5X: the finished advertisement is reported.
  auto grant = engine::AsChild(GrantTime());
  if (co_await grant)
    SetState(eCoolDownStateNow::CD);
  else
    UpdateCD();
  if (UIStation::IsPopupOpen(eUI::AdsProfit5X)) UIStation::HidePopup(eUI::AdsProfit5X);
  PlayerDataSystem::Instance().Save();
}

}  // namespace game
