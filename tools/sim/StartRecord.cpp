#include "StartRecord.h"

namespace sim {

game::PlayerData LessonDoneRecord(engine::DateTime now) {
  game::PlayerData data(now);
  data.FeatureTip = game::eFeatureTip(1 | 2 | 4 | 8 | 32 | 64 | 128 | 256);
  game::SceneData scene(now);
  scene.Money = game::BigFloat(2000 - 300 - 321 + 96);
  scene.Exp = 1 + 2;
  scene.HamsterHave = {"Hamster1_1", "Hamster1_2", "Hamster1_3"};
  scene.MaxHamster = "Hamster1_3";
  game::PlaceSaveState running;
  running.HamsterID = "Hamster1_3";
  running.IsRun = true;
  // On the right straight, heading up, where a runner called back to the track starts again.
  running.HamsterRunSaveState.Pos = {4.4f, -3.f};
  running.HamsterRunSaveState.State = game::eRunState::StraightUp;
  scene.PlaceState.Set(1, running);
  game::HamsterBuyState bought;
  bought.MoneyTimes = 2;
  scene.HamsterBuyStates.Set("Hamster1_1", bought);
  data.SceneDatas.Set(1, std::move(scene));
  return data;
}

}  // namespace sim
