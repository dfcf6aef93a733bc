// What the speed and profit boosts do to the play, through the real game: runners, the hamsters
// on the board, the boxes and the income all follow the boost as it starts and as it ends.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "engine/templates/FindComponent.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/boosts/Profit5XSystem.h"
#include "game/boosts/SpeedUpSystem.h"
#include "game/boxes/Box.h"
#include "game/startup/GameSystem.h"
#include "game/state/ValueSystem.h"
#include "game/track/HamsterRun.h"
#include "game/track/HamsterRunGroup.h"
#include "support/BoardGame.h"
#include "support/Must.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;

namespace {

constexpr double kBoostSeconds = 300;  // ValueTable's SpeedUp_Second and Profit5X_Second

PlaceSaveState Running(const std::string& id) {
  PlaceSaveState p;
  p.HamsterID = id;
  p.IsRun = true;
  p.HamsterRunSaveState.Pos = {4.4f, -2.f};
  p.HamsterRunSaveState.State = eRunState::StraightUp;
  return p;
}

// The animator of the look attached to a board hamster ("" when it has none yet).
std::string LookState(Hamster& hamster) {
  for (engine::Animator* a : hamster.GetNode().GetComponentsInChildren<engine::Animator>())
    if (a->HasState("Speed")) return a->CurrentState();
  return "";
}

float BoxLookSpeed(BoardGame& g, int place) {
  Box& box = Must(dynamic_cast<Box*>(g.At(place).GetBox()));
  auto* animator = engine::FindComponent<engine::Animator>(Must(box.AnimatorBox()), "Body/Sprite");
  return Must(animator).Speed();
}

}  // namespace

TEST(BoostEffects, TheSpeedBoostHurriesRunnersHamstersBoxesAndTheIncomeUntilItEnds) {
  BoardGame g(BoardSave()
                  .Entry(0, Running("Hamster1_1"))
                  .Hamster(1, "Hamster1_1")
                  .Box(2, eBoxType::Common, "Hamster1_1"));
  g.Settle(1.0);
  ASSERT_EQ(HamsterRunGroup::Instance().HamsterRuns().size(), 1u);
  HamsterRun& run = Must(HamsterRunGroup::Instance().HamsterRuns().front());
  Hamster& hamster = Must(g.HamsterAt(1));
  const BigFloat income = ValueSystem::Instance().MoneyPer();
  ASSERT_GT(income, BigFloat(0));
  EXPECT_FLOAT_EQ(run.SpeedUpPower, 1.f);
  EXPECT_EQ(LookState(hamster), "Idle");
  EXPECT_FLOAT_EQ(BoxLookSpeed(g, 2), 1.f);

  SpeedUpSystem& speed = GameSystem::SpeedUpSystem();
  speed.AdsCDCallBack();
  ASSERT_TRUE(g.H().RunUntil([&] { return speed.StateNow == eCoolDownStateNow::CD; }, 60));
  g.Settle(0.5);
  EXPECT_FLOAT_EQ(run.SpeedUpPower, 2.f);
  EXPECT_TRUE(Must(run.TrailRendererSpeed()).Emitting());
  EXPECT_EQ(LookState(hamster), "Speed");
  EXPECT_FLOAT_EQ(BoxLookSpeed(g, 2), Box::BoostAnimationSpeed);
  EXPECT_EQ(ValueSystem::Instance().MoneyPer(), income * BigFloat(2));

  // A hamster merged or bought during the boost gets its look in "Speed" at once.
  g.Drag(1, 3);
  EXPECT_EQ(LookState(Must(g.HamsterAt(3))), "Speed");

  // The player leaves the app until the boost is over.
  g.H().Send(engine::AppEvent::Pause);
  g.H().AdvanceClock(kBoostSeconds);
  g.H().Send(engine::AppEvent::Resume);
  ASSERT_TRUE(g.H().RunUntil([&] { return speed.StateNow == eCoolDownStateNow::Idle; }, 60));
  g.Settle(0.5);
  EXPECT_FLOAT_EQ(run.SpeedUpPower, 1.f);
  EXPECT_EQ(LookState(Must(g.HamsterAt(3))), "Idle");
  EXPECT_FLOAT_EQ(BoxLookSpeed(g, 2), 1.f);
  EXPECT_EQ(ValueSystem::Instance().MoneyPer(), income);
}

TEST(BoostEffects, TheProfitBoostMultipliesTheIncomeOnly) {
  BoardGame g(BoardSave().Entry(0, Running("Hamster1_1")));
  g.Settle(1.0);
  HamsterRun& run = Must(HamsterRunGroup::Instance().HamsterRuns().front());
  const BigFloat income = ValueSystem::Instance().MoneyPer();
  Profit5XSystem& profit = GameSystem::Profit5XSystem();
  profit.AdsCDCallBack();
  ASSERT_TRUE(g.H().RunUntil([&] { return profit.StateNow == eCoolDownStateNow::CD; }, 60));
  g.Settle(0.5);
  EXPECT_EQ(ValueSystem::Instance().MoneyPer(), income * BigFloat(5));
  EXPECT_FLOAT_EQ(run.SpeedUpPower, 1.f);
}
