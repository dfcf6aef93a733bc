/*
 * Fills a player record from constants and loop indices alone, apart from the time passed in, so
 * benchmark runs work on the same values.
 */
#include "SampleRecord.h"

#include <string>

namespace bench_support {

game::PlayerData LongGameRecord(engine::DateTime now) {
  using namespace game;
  PlayerData d(now);
  d.AppVersion = "1.0.0";
  d.TutorialStep = eTutorialStep(6);
  d.FeatureDeco = eFeatureDeco(63);
  SceneData s(now);
  s.Money = BigFloat::Parse("123456789012345678901234567890.5");
  s.MoneyPer = BigFloat::Parse("98765432109876543210");
  s.Level = 12;
  s.Exp = 4321;
  for (int k = 1; k <= 30; ++k) {
    const std::string id = "Hamster1_" + std::to_string(k);
    s.HamsterHave.push_back(id);
    s.HamsterBuyStates.Set(id, {k * 7, k % 3 == 0});
  }
  s.MaxHamster = "Hamster1_30";
  for (int p = 0; p < 15; ++p) {
    PlaceSaveState place;
    // Places 0 to 14 hold Hamster1_12 to Hamster1_26, all among the 30 ids bought above.
    place.HamsterID = "Hamster1_" + std::to_string(12 + p);
    place.IsRun = p < 10;
    // Place 5, for example, gets (2.55, 0.05), a turn of 62.5 and state 1.
    place.HamsterRunSaveState = {{4.4f - 0.37f * float(p), -3.0f + 0.61f * float(p)},
                                 {0.f, 0.f, 12.5f * float(p)},
                                 eRunState(p % 4)};
    s.PlaceState.Set(p, place);
  }
  d.SceneDatas.Set(1, s);
  return d;
}

}  // namespace bench_support
