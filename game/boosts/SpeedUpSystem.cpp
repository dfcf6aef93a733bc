#include "game/boosts/SpeedUpSystem.h"

#include "game/assets/ResourceStation.h"
#include "game/presentation/MusicSystem.h"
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

engine::Task<int> SpeedUpSystem::AddTime() {
  auto load = ResourceStation::LoadJson<ValueTable>();
  auto table = co_await load;
  co_return table->SpeedUp_Second();
}

void SpeedUpSystem::SetState(eCoolDownStateNow state) {
  SetStateOf<SpeedUpStateIdle, SpeedUpStateCD>(state);
}

engine::Task<void> SpeedUpSystem::AdsCDCallBack() {
  MusicSystem::Instance().PlaySound(SoundName::AdsFinish);
  // [Analytics] FinishAds_SpeedUp: the finished advertisement is reported.
  auto grant = engine::AsChild(GrantTime());
  if (co_await grant) {
    if (UIStation* popups = UIStation::Find()) popups->AddToLine(eUI::SpeedUp, {});
    SetState(eCoolDownStateNow::CD);
  } else {
    UpdateCD();  // the running countdown takes the new remainder
  }
  PlayerDataSystem::Instance().Save();
}

}  // namespace game
