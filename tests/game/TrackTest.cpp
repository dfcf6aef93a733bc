// The track with its real run group: runners lap their lanes, snap onto the end of every segment,
// pay at the goal line and come back from the save where they were.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/assets/AtlasStation.h"
#include "game/assets/PoolSystem.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/core/UpdateSystem.h"
#include "game/hud/CanvasMain.h"
#include "game/presentation/BackgroundSystem.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/track/Earnings.h"
#include "game/track/HamsterRun.h"
#include "game/track/HamsterRunGroup.h"
#include "game/track/MoneyEarn.h"
#include "game/track/TrailColors.h"
#include "support/BoardGame.h"
#include "support/Must.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;

namespace {

// Builds the entry of a place whose hamster was out on the track when the game was saved. The
// angle is in degrees, and callers that set it match it to the segment: 90 at the top of the upper
// curve, 180 on the left straight.
PlaceSaveState Running(const std::string& id, engine::Vec2 at, eRunState state,
                       engine::Vec3 angle = {}) {
  PlaceSaveState p;
  p.HamsterID = id;
  p.IsRun = true;
  p.HamsterRunSaveState.Pos = at;
  p.HamsterRunSaveState.Angle = angle;
  p.HamsterRunSaveState.State = state;
  return p;
}

// A track full at that level: one runner of the kind per slot, up the right straight.
BoardSave FullTrack(int level, const std::string& id) {
  BoardSave save;
  save.level = level;
  for (int i = 0; i < level; ++i)
    save.Entry(i, Running(id, {4.4f, -2.f + float(i)}, eRunState::StraightUp));
  return save;
}

HamsterRunGroup& Group() {
  return HamsterRunGroup::Instance();
}

// Throws instead of using ASSERT, which can only leave a function returning void. GoogleTest
// reports the exception as a failure of the running test, so callers may use the reference without
// checking the count.
HamsterRun& OnlyRunner() {
  const auto& runs = Group().HamsterRuns();
  if (runs.size() != 1) throw std::runtime_error("expected one runner");
  return Must(runs.front());
}

double Now(BoardGame& g) {
  return g.H().Engine().GetTime().TimeSeconds();
}

// Runs frames until the money changes; the game time it changed at, or -1.
double UntilPaid(BoardGame& g, double limitSeconds) {
  // Any change ends the wait, a fall in money as much as a rise, so nothing else may spend or earn
  // while a caller is timing laps.
  const BigFloat before = ValueSystem::Instance().Money();
  const double end = Now(g) + limitSeconds;
  while (Now(g) < end) {
    // One frame at a time, so the returned time is at most a frame later than the payment.
    g.H().RunFrames(1);
    if (ValueSystem::Instance().Money() != before) return Now(g);
  }
  return -1;
}

const engine::Vec2 kTrack{4.4f, 0.f};  // the right straight, inside the drop area

// A runner of somebody else's.
struct TestTrackRunner : IHamsterRun {
  // The values don't matter: the test that uses this type passes only the address of a runner the
  // group never handed out.
  engine::Vec3 RunPosition() const override { return {}; }
  engine::Vec3 RunEulerAngles() const override { return {}; }
  eRunState GetState() const override { return eRunState::None; }
};

}  // namespace

TEST(Track, ALapOfASpeedOneKindTakesThirteenSecondsAndPaysItsProfitTimesEight) {
  BoardGame g(BoardSave().Hamster(0, "Hamster1_1"));  // Speed 1, Profit 5
  g.DragTo(0, kTrack);
  ASSERT_EQ(Group().HamsterRuns().size(), 1u);
  EXPECT_EQ(Must(g.HamsterAt(0)).GetNowState(), eHamsterState::Running);
  // The first payment only sets the starting point for the clock. The runner joined partway round
  // and had to run in first, so the time up to here isn't a whole lap; the gap between two
  // payments is.
  const double first = UntilPaid(g, 20);
  ASSERT_GT(first, 0) << "the first lap was never paid";
  const BigFloat afterFirst = ValueSystem::Instance().Money();
  const double second = UntilPaid(g, 20);
  ASSERT_GT(second, 0);
  EXPECT_NEAR(second - first, 13.0, 0.1);
  // The money is read right after the first payment, so the difference is exactly one lap's pay: 5
  // x 8 = 40.
  EXPECT_EQ(ValueSystem::Instance().Money() - afterFirst, BigFloat(40));
}

// Decorations add a tenth each to one shared factor instead of multiplying with each other. The
// 528 case shows it: 10 x 1.1 for the full track x 1.2 for two decorations x 5 for the boost x 8 =
// 528, whereas 1.1 x 1.1 for the decorations would give 532.4. Rounding comes once, at the end.
TEST(Track, LapPayAppliesEveryFactorExactly) {
  struct Case {
    const char* profit;
    bool full;
    eFeatureDeco deco;
    bool boost;
    int pay;
  } cases[] = {
      {"10", false, eFeatureDeco::None, false, 80},
      {"10", true, eFeatureDeco::None, false, 88},
      {"10", true, eFeatureDeco::Shed | eFeatureDeco::Wheel, true, 528},
      // 12 x 1.1 x 8 = 105.6: the nearest whole number.
      {"12", false, eFeatureDeco::Sawdust, false, 106},
      // 3 x 1.1 x 1.6 x 8 = 42.24, six decorations as exact tenths.
      {"3", true, eFeatureDeco(63), false, 42},
      // 0.5625 x 8 = 4.5 exactly: a half goes up.
      {"0.5625", false, eFeatureDeco::None, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profit);
    EXPECT_EQ(Earnings::Lap(BigFloat::Parse(c.profit), c.full, c.deco, c.boost), BigFloat(c.pay));
  }
}

TEST(Track, IncomePerSecondRoundsAndThenAppliesItsFactors) {
  using R = Earnings::Runner;
  // Profit 3 at speed 2 earns 0.6 a second, raised to 1: 8 a second.
  EXPECT_EQ(Earnings::MoneyPer({R{3, 2.f}}, false, false, false, eFeatureDeco::None), BigFloat(8));
  // Without runners the sum is zero, and the flags can't lift it: the raise to 1 in the case above
  // is plain rounding of 0.6, not a minimum income.
  EXPECT_EQ(Earnings::MoneyPer({}, true, true, true, eFeatureDeco::None), BigFloat(0));
  // 12 / (10 / 1.04) = 1.248 -> 1; x 1.1 x 2 x 5 x 8 x 1.1 = 96.8 -> 97.
  EXPECT_EQ(Earnings::MoneyPer({R{12, 1.04f}}, true, true, true, eFeatureDeco::Home), BigFloat(97));
}

TEST(Track, TheRunGroupShowsTheIncomeOfItsRunners) {
  // Three Hamster1_1 (Profit 5, Speed 1) on a full three-slot track: 3 x 0.5 = 1.5 -> 2,
  // x 1.1 x 8 = 17.6 -> 18.
  BoardSave save = FullTrack(3, "Hamster1_1");
  BoardGame g(save);
  ASSERT_EQ(Group().HamsterRuns().size(), 3u);
  EXPECT_TRUE(Group().IsBonusProfit());
  EXPECT_EQ(ValueSystem::Instance().MoneyPer(), BigFloat(18));
  // One called back: 1.0 -> 1, no bonus, x 8.
  g.H().TapWorld(g.WorldOf(0));
  g.Settle(0.5);
  EXPECT_EQ(Group().HamsterRuns().size(), 2u);
  EXPECT_EQ(ValueSystem::Instance().MoneyPer(), BigFloat(8));
}

// The cases cover the single slot, one slot for each level, the last level that adds a slot, and a
// level past the limit, where the count stays at ten.
TEST(Track, SlotsFollowTheLevelUpToTenWithTheirMarkersAndCounter) {
  struct Case {
    int level, slots;
  } cases[] = {{1, 1}, {4, 4}, {10, 10}, {14, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    BoardSave save;
    save.level = c.level;
    save.Entry(0, Running("Hamster1_2", {4.4f, -1.f}, eRunState::StraightUp));
    BoardGame g(save);
    EXPECT_EQ(Group().CanRunPlaceCount(), c.slots);
    EXPECT_EQ(Group().NowRunPlaceCount(), 1);
    EXPECT_TRUE(Group().IsFull() == (c.slots == 1));
    EXPECT_FALSE(Group().IsBonusProfit()) << "a single slot never gives the bonus";
    engine::TextRenderer& counter = Must(Group().Counter());
    // This holds for the one-slot case too. That track is full, yet it keeps its counter at 1/1
    // and shows no particles, unlike the full three-slot track in the next test.
    EXPECT_TRUE(counter.GetNode().ActiveInHierarchy());
    EXPECT_EQ(counter.Text(), std::to_string(1) + "/" + std::to_string(c.slots));
    // Markers exist up to the maximum at every level. The ones beyond the current slots are hidden
    // by an alpha of 0 and not by being absent, so Must is right for all of them.
    for (int i = 0; i < HamsterRunGroup::MaxRunPlaceLevel; ++i) {
      engine::SpriteRenderer& marker = Must(Group().Marker(i));
      EXPECT_EQ(marker.GetColor().a, i < c.slots ? 255 : 0) << "marker " << i;
    }
    EXPECT_FALSE(Must(Group().ParticleFull()).ActiveSelf());
  }
}

TEST(Track, AFullTrackHidesTheCounterAndComesBackWhenOneLeaves) {
  BoardSave save = FullTrack(3, "Hamster1_2");
  BoardGame g(save);
  EXPECT_FALSE(Must(Group().Counter()).GetNode().ActiveSelf());
  EXPECT_TRUE(Must(Group().ParticleFull()).ActiveSelf());
  g.H().TapWorld(g.WorldOf(1));
  g.Settle(0.5);
  EXPECT_TRUE(Must(Group().Counter()).GetNode().ActiveSelf());
  EXPECT_EQ(Must(Group().Counter()).Text(), "2/3");
  EXPECT_FALSE(Must(Group().ParticleFull()).ActiveSelf());
}

TEST(Track, ARunnerLetGoAboveTheStraightJoinsTheUpperCircle) {
  BoardSave save;
  BoardGame g(save);
  // The task is expected to be done at once, without running a frame, so the result can be read
  // straight away.
  auto in = Group().MoveInHamster("Hamster1_1", engine::Vec3{4.4f, 4.2f, 0});
  ASSERT_TRUE(in.IsDone());
  HamsterRun& run = Must(static_cast<HamsterRun*>(in.Result()));
  // Joining only puts the runner in Ready. The segment is chosen on its first tick, which is why
  // one frame has to run before the next check.
  EXPECT_EQ(run.GetState(), eRunState::Ready);
  g.H().RunFrames(1);
  EXPECT_EQ(run.GetState(), eRunState::UpperCircle);
  // The drop height of 4.2 is not kept: the runner is moved onto the point where the straight ends
  // and the curve begins, so the curve starts from an exact position.
  const engine::Vec3 end = run.trackPlanner.StraightUpEndPoint();
  EXPECT_EQ(run.RunPosition(), end) << "placed on the top of the right straight";
  EXPECT_FLOAT_EQ(end.x, run.trackPlanner.CenterPoint.x + 4.4f);
}

TEST(Track, EverySegmentEndsExactlyOnItsEndPointWithoutDriftOverAThousandLaps) {
  BoardGame g(BoardSave{});
  auto in = Group().MoveInHamster("Hamster1_1", engine::Vec3{4.4f, -1.f, 0});
  HamsterRun& run = Must(static_cast<HamsterRun*>(in.Result()));
  // Big steps (a third of a second of 20x time), so every segment ends with an overshoot.
  g.H().Engine().GetTime().SetTimeScale(20);
  // One real frame makes the scaled delta time current: 20 / 60 = 0.33 seconds. The loop below
  // then ticks only the runner, so the engine's clock and the other systems stand still.
  g.H().RunFrames(1);
  const TrackPlanner& lane = run.trackPlanner;
  int laps = 0;
  eRunState last = run.GetState();
  // The step limit keeps a stuck runner from looping forever. A lap of 13 seconds takes about 39
  // steps of a third of a second, so 1000 laps need roughly 40000 steps, well under the limit.
  for (int step = 0; laps < 1000 && step < 100000; ++step) {
    run.UpdateDo();  // the last frame's delta time, again and again
    const eRunState now = run.GetState();
    // Positions are checked only on the step in which the state changes. On that step the
    // overshoot must already be dropped, or the error would carry into the next segment and grow
    // lap by lap.
    if (now == last) continue;
    const engine::Vec3 p = run.RunPosition();
    const engine::Quat q = run.GetNode().Rotation();
    // The state is the segment just entered, so each case compares with the end point of the
    // segment before it. The comparisons are exact, and the two rotations are checked with a
    // tolerance of 0.
    switch (now) {
      case eRunState::UpperCircle:
        ASSERT_EQ(p, lane.StraightUpEndPoint());
        break;
      case eRunState::StraightDown:
        ASSERT_EQ(p, lane.UpperCircleEndPoint());
        ASSERT_TRUE(engine::NearlyEqual(q, TrackPlanner::UpperCircleEndRotation(), 0));
        break;
      case eRunState::DownCircle:
        ASSERT_EQ(p, lane.StraightDownEndPoint());
        break;
      case eRunState::StraightUp:
        ASSERT_EQ(p, lane.DownCircleEndPoint());
        ASSERT_TRUE(engine::NearlyEqual(q, engine::Quat::Identity(), 0));
        // A lap is counted when the lower curve hands over to the right straight, after all four
        // joints have been passed.
        ++laps;
        break;
      default:
        FAIL() << "left the lap: " << int(now);
    }
    last = now;
  }
  EXPECT_EQ(laps, 1000);
}

TEST(Track, ARunnerSavedMidLapRestoresInItsSegmentAndSavesWhereItIs) {
  BoardSave save;
  save.level = 2;
  save.Entry(0, Running("Hamster1_3", {0.f, 7.4f}, eRunState::UpperCircle, {0, 0, 90}));
  save.Entry(1, Running("Hamster1_3", {-4.4f, 0.f}, eRunState::StraightDown, {0, 0, 180}));
  BoardGame g(save);
  const auto& runs = Group().HamsterRuns();
  ASSERT_EQ(runs.size(), 2u);
  const HamsterRun& top = *runs[0];
  EXPECT_EQ(top.GetState(), eRunState::UpperCircle);
  // The tolerance is wide because the runner has already moved: booting the board runs frames
  // after the restore. The x check below shows that it moved in the right direction.
  EXPECT_NEAR(top.RunPosition().y, 7.4f, 0.6f) << "still at the top of the upper curve";
  EXPECT_LT(top.RunPosition().x, 0.f) << "and on its way round to the left";
  const HamsterRun& left = *runs[1];
  EXPECT_EQ(left.GetState(), eRunState::StraightDown);
  for (int place : {0, 1}) {
    const Hamster& h = Must(g.HamsterAt(place));
    EXPECT_EQ(h.AnimatorHamster(), nullptr) << "only the stand-by picture shows on place " << place;
    EXPECT_FLOAT_EQ(Must(h.SpriteRendererL()).GetAlpha(), 0.5f);
  }
  EXPECT_NEAR(left.RunPosition().x, -4.4f, 1e-4f);
  EXPECT_LT(left.RunPosition().y, 0.f) << "running down the left straight";
  // Copies the live board into the player data. No frame runs between this call and the checks, so
  // the saved position can be compared directly with the runner's current one.
  g.Board().SetAllPlaces();
  const PlaceSaveState& saved = PlayerDataSystem::Instance().GetPlaceState(1);
  EXPECT_TRUE(saved.IsRun);
  EXPECT_EQ(saved.HamsterRunSaveState.State, left.GetState());
  EXPECT_FLOAT_EQ(saved.HamsterRunSaveState.Pos.y, left.RunPosition().y);
  EXPECT_NEAR(saved.HamsterRunSaveState.Angle.z, 180.f, 1e-3f);
}

TEST(Track, ARecordTheGameWouldNotWriteRestoresWithALogLineAndLosesNoHamster) {
  BoardSave save;  // level 1: one slot
  save.Entry(0, Running("Hamster1_1", {40.f, -30.f}, eRunState::StraightUp));
  // Both entries claim to be running, but level 1 has a single slot. Place 0 gets it, even though
  // its position is the unusable one.
  save.Entry(1, Running("Hamster1_2", {4.4f, 0.f}, eRunState::StraightUp));
  BoardGame g(save);
  EXPECT_EQ(g.H().Log().Count(engine::LogLevel::Warning, "off the track"), 1);
  EXPECT_EQ(g.H().Log().Count(engine::LogLevel::Warning, "no free slot"), 1);
  // The far-off runner runs in again from the foot of the right straight.
  HamsterRun& run = OnlyRunner();
  EXPECT_EQ(run.ID, "Hamster1_1");
  EXPECT_EQ(run.GetState(), eRunState::Ready);
  EXPECT_LT(TrackPlanner::DistanceFromLoop(run.RunPosition().xy()), 0.5f);
  EXPECT_EQ(Must(g.HamsterAt(0)).GetNowState(), eHamsterState::Running);
  // The extra one rests on its own place, with its looks, and is saved as resting.
  Hamster& extra = Must(g.HamsterAt(1));
  EXPECT_EQ(extra.ID, "Hamster1_2");
  EXPECT_EQ(extra.GetNowState(), eHamsterState::Idle);
  EXPECT_EQ(extra.HamsterRun, nullptr);
  EXPECT_NE(extra.AnimatorHamster(), nullptr);
  // Saving again must write the corrected state. If the second entry kept its running flag, the
  // next start would meet the same conflict.
  g.Board().SetAllPlaces();
  EXPECT_FALSE(PlayerDataSystem::Instance().GetPlaceState(1).IsRun);
  EXPECT_EQ(PlayerDataSystem::Instance().GetPlaceState(1).HamsterID.value_or(""), "Hamster1_2");
}

// A runner saved at a position no float holds runs in again; the record around it (the level,
// the other runner) is the player's still.
TEST(Track, ARunnerSavedBeyondAFloatRunsInAgainAndTheRestIsKept) {
  BoardSave save;
  save.level = 2;
  save.Entry(0, Running("Hamster1_1", {1.25f, 0.f}, eRunState::StraightUp));
  save.Entry(1, Running("Hamster1_2", {-4.4f, 0.f}, eRunState::StraightDown, {0, 0, 180}));
  BoardGame::Options o;
  o.editSave = [](std::string& text) {
    const std::string at = R"("x":1.25)";
    text.replace(text.find(at), at.size(), R"("x":1e308)");
  };
  BoardGame g(save, o);
  EXPECT_EQ(g.H().Log().Count(engine::LogLevel::Warning,
                              "save text /SceneDatas/1/PlaceState/0/HamsterRunSaveState/Pos/x:"),
            1);
  EXPECT_EQ(g.H().Log().Count(engine::LogLevel::Warning, "off the track"), 1);
  EXPECT_EQ(ValueSystem::Instance().Level(), 2);
  const auto& runs = Group().HamsterRuns();
  ASSERT_EQ(runs.size(), 2u);
  const HamsterRun& again = *runs[0];
  EXPECT_EQ(again.ID, "Hamster1_1");
  EXPECT_EQ(again.GetState(), eRunState::Ready);
  EXPECT_LT(TrackPlanner::DistanceFromLoop(again.RunPosition().xy()), 0.5f);
  EXPECT_EQ(runs[1]->ID, "Hamster1_2");
  EXPECT_EQ(runs[1]->GetState(), eRunState::StraightDown);
}

TEST(Track, ARunnerCalledBackWithinATenthOfASecondOfTheLineStillPaysTheKindThatCrossed) {
  BoardGame g(BoardSave().Entry(0, Running("Hamster1_1", {-4.4f, 4.f}, eRunState::UpperCircle)));
  HamsterRun& run = OnlyRunner();
  ASSERT_TRUE(g.H().RunUntil([&] { return run.PayPending(); }, 1200)) << "never reached the line";
  const BigFloat before = ValueSystem::Instance().Money();
  g.H().TapWorld(g.WorldOf(0));  // handled in the next frame, well inside the tenth
  g.Settle(1.0);
  EXPECT_EQ(Group().HamsterRuns().size(), 0u);
  EXPECT_EQ(ValueSystem::Instance().Money() - before, BigFloat(40)) << "the lap it ran is paid";
  // That lap once, and nothing more.
  const BigFloat paid = ValueSystem::Instance().Money();
  g.Settle(1.0);
  EXPECT_EQ(ValueSystem::Instance().Money(), paid);
}

// Nothing here asks for the run group by its Instance before the lap is paid: the game itself
// never does, and a test that did would make the bonus appear only because it looked.
TEST(Track, AFullTrackPaysItsBonusAtTheGoalInTheRealScene) {
  struct Case {
    int slots, runners, pay;
  } cases[] = {{1, 1, 40}, {2, 2, 44}, {3, 2, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slots << " slots, " << c.runners << " runners");
    BoardSave save;
    save.level = c.slots;
    // The first runner is just before the line; the others far from it, on the right straight.
    save.Entry(0, Running("Hamster1_1", {-4.4f, 4.f}, eRunState::UpperCircle));
    for (int i = 1; i < c.runners; ++i)
      save.Entry(i, Running("Hamster1_1", {4.4f, -3.f + float(i)}, eRunState::StraightUp));
    BoardGame g(save);
    const BigFloat before = ValueSystem::Instance().Money();
    ASSERT_GT(UntilPaid(g, 5), 0) << "no lap paid";
    EXPECT_EQ(ValueSystem::Instance().Money() - before, BigFloat(c.pay));
    g.H().RunFrames(2);
    // The coins burst and the amount float at the goal line, not at the world's origin.
    engine::Node* goal = nullptr;
    std::vector<engine::Node*> coins, amounts;
    g.H().Engine().Scenes().Visit([&](engine::Node& n) {
      if (n.Name() == "SpriteGoal") goal = &n;
      if (!n.ActiveInHierarchy() || !PoolSystem::Instance().IsHandedOut(&n)) return;
      if (n.Name() == "ParticleEarn") coins.push_back(&n);
      if (n.GetComponent<MoneyEarn>()) amounts.push_back(&n);
    });
    ASSERT_TRUE(goal);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_NEAR(coins[0]->Position().x, goal->Position().x, 1e-4);
    EXPECT_NEAR(coins[0]->Position().y, goal->Position().y, 1e-4);
    ASSERT_EQ(amounts.size(), 1u);
    const float rise = amounts[0]->Position().y - goal->Position().y;
    EXPECT_TRUE(rise > -0.01f && rise < 2.01f) << "it rises from the line, not from " << rise;
  }
}

// A level-up that adds a slot ends the full-track bonus, and the income shown says so at once.
TEST(Track, TheIncomeFollowsANewSlot) {
  BoardSave save = FullTrack(2, "Hamster1_1");
  BoardGame g(save);
  // 2 x 0.5 = 1, x 1.1 x 8 = 8.8 -> 9.
  ASSERT_EQ(ValueSystem::Instance().MoneyPer(), BigFloat(9));
  ValueSystem::Instance().AddExp(1000);
  g.Settle(0.5);
  ASSERT_EQ(ValueSystem::Instance().Level(), 3);
  EXPECT_EQ(ValueSystem::Instance().MoneyPer(), BigFloat(8)) << "a slot is free: no bonus";
}

// A decoration owned raises the income at once: before the run group listened for it, the income
// (and the offline pay read from it) stayed low until a runner or a boost changed.
TEST(Track, TheIncomeFollowsANewDecorationAtOnce) {
  BoardSave save = FullTrack(2, "Hamster1_5");
  BoardGame g(save);
  // 2 x 144 x 1.16 / 10 = 33.4 -> 33, x 1.1 x 8 = 290.4 -> 290.
  ASSERT_EQ(ValueSystem::Instance().MoneyPer(), BigFloat(290));
  PlayerDataSystem::Instance().AddFeatureDeco(eFeatureDeco::Shed);
  // 33 x 1.1 x 8 x 1.1 = 319.44 -> 319.
  EXPECT_EQ(ValueSystem::Instance().MoneyPer(), BigFloat(319)) << "in the same frame";
}

// A twin merged away while it ran goes back to the pool; whatever takes it next (a box opened,
// a quick-buy) shows its own kind's look, not only a level badge.
TEST(Track, AHamsterTakenFromThePoolAfterRunningShowsItsLook) {
  BoardSave save = FullTrack(2, "Hamster1_1");
  save.Hamster(2, "Hamster1_1").Hamster(3, "Hamster1_1").Box(4, eBoxType::Common, "Hamster1_2");
  save.have = {"Hamster1_2"};  // a kind already had: no popup comes over the board
  BoardGame g(save);
  g.Drag(2, 0);
  g.Drag(3, 1);
  ASSERT_EQ(Must(g.HamsterAt(0)).ID, "Hamster1_2");
  ASSERT_EQ(Must(g.HamsterAt(1)).ID, "Hamster1_2");
  g.H().TapWorld(g.WorldOf(4));  // the box opens
  g.Settle(1.0);
  engine::UiButton& buy = Must(Must(CanvasMain::Instance().Bottom).ButtonBuyLvMin);
  g.H().Tap(engine::RequireRectTransform(buy.GetNode()).ScreenRect().Center());
  g.Settle(1.5);
  int hamsters = 0;
  for (Place* p : g.Board().Places()) {
    Hamster* h = p->GetHamster();
    if (!h) continue;
    ++hamsters;
    EXPECT_NE(h->AnimatorHamster(), nullptr) << "place " << p->PlaceID << " (" << h->ID << ")";
  }
  EXPECT_EQ(hamsters, 4) << "two merged, one from the box, one bought";
}

// Dressing the meadow anew (a decoration won) keeps the track's look, with nothing asking for
// the run group first: the flag still shows the full track's bonus, and the sawdust brings its
// own slot markers.
TEST(Track, TheMeadowDressedAnewKeepsTheFullTracksFlagAndTakesTheSawdustMarkers) {
  BoardSave save = FullTrack(2, "Hamster1_1");
  BoardGame g(save);
  BackgroundSystem& meadow = Must(game::GameSystem::Instance().Background());
  PlayerDataSystem::Instance().AddFeatureDeco(eFeatureDeco::Sawdust);
  ASSERT_TRUE(g.H().RunUntil([&] { return meadow.Refreshing().IsDone(); }));
  g.H().RunFrames(2);
  const auto prop = [&](const char* name) {
    auto t = AtlasStation::GetSprite(eBundle::PropsAtlas, name);
    EXPECT_TRUE(g.H().RunUntil([&] { return t.IsDone(); }));
    return t.Result();
  };
  engine::Node& flag = Must(meadow.GetNode().Find("BasicStart"));
  EXPECT_EQ(Must(flag.GetComponentInChildren<engine::SpriteRenderer>(true)).GetSprite(),
            prop("Flag_g"));
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(Must(Group().Marker(i)).GetSprite(), prop("RunPlace_Sawdust_Busy")) << i;
}

TEST(Track, ARunnerLettingThePayRunOutPaysAndShowsTheAmount) {
  BoardGame g(BoardSave().Entry(0, Running("Hamster1_1", {-4.4f, 4.f}, eRunState::UpperCircle)));
  HamsterRun& run = OnlyRunner();
  const BigFloat before = ValueSystem::Instance().Money();
  ASSERT_TRUE(g.H().RunUntil([&] { return run.PayPending(); }, 1200));
  // Four frames are 4 / 60 = 0.067 seconds, still inside the tenth; the four after the next check
  // bring it to 0.133 seconds, past it.
  g.H().RunFrames(4);
  EXPECT_EQ(ValueSystem::Instance().Money(), before) << "not before a tenth of a second";
  g.H().RunFrames(4);
  EXPECT_EQ(ValueSystem::Instance().Money() - before, BigFloat(40));
  // At the left edge the label moves towards the middle as the amount gets wider: 999 stays at
  // -4.4, 1000 moves by 0.2 and 12345 by 0.55.
  EXPECT_EQ(MoneyEarn::ClampedPosition({-4.4f, 2.5f, 0}, BigFloat(999)).x, -4.4f);
  EXPECT_EQ(MoneyEarn::ClampedPosition({-4.4f, 2.5f, 0}, BigFloat(1000)).x, -4.2f);
  EXPECT_EQ(MoneyEarn::ClampedPosition({-4.4f, 2.5f, 0}, BigFloat(12345)).x, -3.85f);
}

TEST(Track, ATutorialRunnerIsSavedLikeAnyAndRestoresLappingAfterAKill) {
  BoardSave save;
  save.tips = eFeatureTip(1 | 2 | 4);  // bought twice and merged: the first run comes next
  save.Hamster(2, "Hamster1_2");
  // Declared outside the block because it must outlive the first game. That game is destroyed at
  // the end of the block, before the second one boots, since both use the same singletons.
  PlaceSaveState stored;
  {
    BoardGame g(save);
    g.Settle();  // it glides in from the quick-buy button
    ASSERT_EQ(Must(g.HamsterAt(2)).GetNowState(), eHamsterState::TutorialIdle);
    g.DragTo(2, kTrack);
    ASSERT_EQ(Must(g.HamsterAt(2)).GetNowState(), eHamsterState::TutorialRunning);
    // Read from the save file and not from memory, so this also proves that the run was written
    // without any explicit save by the test.
    stored = g.StoredEntry(2);  // what a kill now leaves behind
  }
  EXPECT_TRUE(stored.IsRun);
  EXPECT_EQ(stored.HamsterRunSaveState.State, eRunState::Ready);
  EXPECT_NEAR(stored.HamsterRunSaveState.Pos.x, kTrack.x, 0.2f);
  save.tips = eFeatureTip(1 | 2 | 4 | 8);
  save.Entry(2, stored);
  BoardGame g(save);
  EXPECT_EQ(Must(g.HamsterAt(2)).GetNowState(), eHamsterState::TutorialRunning);
  HamsterRun& run = OnlyRunner();
  g.Settle(8);
  EXPECT_NE(run.GetState(), eRunState::Ready);
  EXPECT_LT(TrackPlanner::DistanceFromLoop(run.RunPosition().xy()), 0.5f) << "on its lane";
}

TEST(Track, TheRunInSpeedsUpOnlyForFastKinds) {
  struct Case {
    const char* id;
    float limit;  // max(Speed / 2, 1)
  } cases[] = {{"Hamster1_1", 1.f}, {"Hamster1_30", 1.08f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    BoardGame g(BoardSave{});
    // Starting low on the right straight leaves room for the run-in, so the speed can reach its
    // limit before the runner joins its lane.
    auto in = Group().MoveInHamster(c.id, engine::Vec3{4.4f, -4.f, 0});
    HamsterRun& run = Must(static_cast<HamsterRun*>(in.Result()));
    EXPECT_FLOAT_EQ(run.StartLimitSpeed, c.limit);
    float last = run.MoveStartSpeed;
    EXPECT_FLOAT_EQ(last, 1.f);
    // Thirty frames are half a second, the time in which the limit must be reached. The loop ends
    // early if the runner leaves Ready, as the run-in speed is only followed in that state.
    for (int i = 0; i < 30 && run.GetState() == eRunState::Ready; ++i) {
      g.H().RunFrames(1);
      EXPECT_GE(run.MoveStartSpeed, last);
      EXPECT_LE(run.MoveStartSpeed, c.limit + 1e-6f);
      last = run.MoveStartSpeed;
    }
    EXPECT_NEAR(last, c.limit, 1e-6f) << "capped by half a second";
  }
}

TEST(Track, ATapDoublesTheRunnersSpeedForASecondWithItsTrail) {
  BoardGame g(BoardSave().Entry(0, Running("Hamster1_1", {4.4f, -2.f}, eRunState::StraightUp)));
  HamsterRun& run = OnlyRunner();
  engine::TrailRenderer& trail = Must(run.TrailRendererSpeed());
  EXPECT_FALSE(trail.Emitting()) << "no trail without a boost";
  g.H().TapWorld(run.RunPosition().xy());
  EXPECT_FLOAT_EQ(run.ClickSpeedUp, 2.f);
  EXPECT_TRUE(trail.Emitting());
  const float y = run.RunPosition().y;
  g.H().RunFrames(6);
  // The base speed is 3 units a second, so 6 frames at double speed cover 6 x 2 x 3 / 60 = 0.6
  // units. From y = -2 the runner is still on the straight, where only y changes.
  EXPECT_NEAR(run.RunPosition().y - y, 6 * 2 * 3.f / 60.f, 1e-3f) << "twice the speed";
  g.Settle(0.6);
  g.H().TapWorld(run.RunPosition().xy());  // again within the second: one more second
  // About 1.4 seconds after the first tap. Had the second tap been ignored, the boost would have
  // ended at 1.0.
  g.Settle(0.7);
  EXPECT_FLOAT_EQ(run.ClickSpeedUp, 2.f);
  // About 1.8 seconds after the first tap. The second tap, at about 0.7, restarts the second, so
  // the boost ends near 1.7; adding a second to the time left would have kept it going until 2.0.
  g.Settle(0.4);
  EXPECT_FLOAT_EQ(run.ClickSpeedUp, 1.f);
  EXPECT_FALSE(trail.Emitting());
}

TEST(Track, TheSpeedBoostDoublesTheLapsAndShowsTheTrail) {
  BoardGame g(BoardSave().Entry(0, Running("Hamster1_1", {4.4f, -2.f}, eRunState::StraightUp)));
  HamsterRun& run = OnlyRunner();
  run.OnCD(true, eCoolDownType::SpeedUpSystem);
  EXPECT_FLOAT_EQ(run.SpeedUpPower, 2.f);
  EXPECT_TRUE(Must(run.TrailRendererSpeed()).Emitting());
  // The flag is false on purpose: a runner that looked at the flag without checking the type would
  // drop back to 1 here.
  run.OnCD(false, eCoolDownType::Profit5XSystem);
  EXPECT_FLOAT_EQ(run.SpeedUpPower, 2.f) << "the profit boost does not touch the speed";
  run.OnCD(false, eCoolDownType::SpeedUpSystem);
  EXPECT_FLOAT_EQ(run.SpeedUpPower, 1.f);
  EXPECT_FALSE(Must(run.TrailRendererSpeed()).Emitting());
}

TEST(Track, ARunnerThatLeavesGivesItsColourBackAndGoesToThePool) {
  BoardGame g(BoardSave().Hamster(0, "Hamster1_1"));
  const std::size_t colours = TrailColors::Instance().ListTrailColor.size();
  g.DragTo(0, kTrack);
  HamsterRun& run = OnlyRunner();
  const std::vector<std::string>& free = TrailColors::Instance().ListTrailColor;
  EXPECT_EQ(free.size(), colours - 1);
  EXPECT_EQ(std::count(free.begin(), free.end(), run.NowTrailColor), 0) << "its own colour";
  EXPECT_TRUE(UpdateSystem::Instance().Contains(&run));
  // Taking out a runner the group does not hold changes nothing.
  TestTrackRunner stranger;
  Group().MoveOutHamster(&stranger);
  EXPECT_EQ(Group().NowRunPlaceCount(), 1);
  g.H().TapWorld(g.WorldOf(0));
  g.Settle(0.5);
  EXPECT_EQ(Group().NowRunPlaceCount(), 0);
  EXPECT_EQ(free.size(), colours);
  EXPECT_FALSE(UpdateSystem::Instance().Contains(&run)) << "no longer ticked";
  EXPECT_FALSE(PoolSystem::Instance().IsHandedOut(&run.GetNode())) << "back in the pool";
  EXPECT_EQ(Must(run.TrailRendererSpeed()).Settings().startColor.a, 0) << "transparent";
  EXPECT_EQ(run.GetState(), eRunState::None);
}
