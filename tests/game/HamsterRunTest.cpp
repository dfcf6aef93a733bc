// Board hamsters and the track: sent running, called back, merged onto while they run. The track
// itself sits above the board; a stand-in plays its part here.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/BoardGame.h"
#include "support/Must.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;
using testing_support::TestTrack;

namespace {

PlaceSaveState Running(const std::string& id, engine::Vec2 at) {
  PlaceSaveState p;
  p.HamsterID = id;
  p.IsRun = true;
  p.HamsterRunSaveState.Pos = at;
  p.HamsterRunSaveState.State = eRunState::StraightUp;
  return p;
}

BoardGame::Options With(TestTrack& track) {
  BoardGame::Options o;
  o.track = &track;
  return o;
}

const engine::Vec2 kTrack = TestTrack::kZoneCentre;

}  // namespace

TEST(HamsterRun, LetGoOverTheTrackItRunsAndItsPlaceSaysSo) {
  TestTrack track;
  BoardGame g(BoardSave().Hamster(0, "Hamster1_2"), With(track));
  g.DragTo(0, kTrack);
  Hamster& h = Must(g.HamsterAt(0));
  EXPECT_EQ(h.GetNowState(), eHamsterState::Running);
  ASSERT_EQ(track.runners.size(), 1u);
  EXPECT_EQ(h.HamsterRun, track.runners[0].get());
  EXPECT_EQ(track.runners[0]->id, "Hamster1_2");
  EXPECT_NEAR(track.runners[0]->pos.x, kTrack.x, 1e-3f) << "it joins where it was let go";
  // It stays on its place as the faint stand-by picture, without its look or check box.
  EXPECT_EQ(h.AnimatorHamster(), nullptr);
  EXPECT_FLOAT_EQ(Must(h.SpriteRendererL()).GetAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(Must(h.SpriteRendererR()).GetAlpha(), 0.f);
  EXPECT_TRUE(g.At(0).IsRunning());
  const PlaceSaveState stored = g.StoredEntry(0);
  EXPECT_TRUE(stored.IsRun);
  EXPECT_NEAR(stored.HamsterRunSaveState.Pos.x, kTrack.x, 1e-3f);
  EXPECT_EQ(stored.HamsterRunSaveState.State, eRunState::Ready);
}

TEST(HamsterRun, AFullTrackFallsThroughToTheBoard) {
  TestTrack track;
  track.slots = 0;
  BoardGame g(BoardSave().Hamster(0, "Hamster1_2"), With(track));
  const std::string before = g.Stored();
  g.DragTo(0, kTrack);
  EXPECT_EQ(Must(g.HamsterAt(0)).GetNowState(), eHamsterState::Idle);
  EXPECT_TRUE(track.runners.empty());
  EXPECT_EQ(g.Stored(), before);
}

TEST(HamsterRun, ATapCallsARunnerBackAndADragElsewhereKeepsItRunning) {
  TestTrack track;
  BoardGame g(BoardSave().Entry(1, Running("Hamster1_3", {4.4f, -1})), With(track));
  Hamster& h = Must(g.HamsterAt(1));
  ASSERT_EQ(h.GetNowState(), eHamsterState::Running) << "restored onto the track";
  ASSERT_EQ(track.runners.size(), 1u);
  EXPECT_NEAR(track.runners[0]->pos.y, -1.f, 1e-5f) << "where it was saved";
  EXPECT_EQ(track.runners[0]->state, eRunState::StraightUp);

  // Dragged and let go where nothing takes it: the body glides home, the runner runs on.
  g.DragTo(1, {0, 6.5f});
  EXPECT_EQ(h.GetNowState(), eHamsterState::Running);
  EXPECT_EQ(track.runners.size(), 1u);
  EXPECT_EQ(h.AnimatorHamster(), nullptr);

  // A tap: the body flies back from the runner and rests.
  g.H().TapWorld(g.WorldOf(1));
  EXPECT_EQ(h.GetNowState(), eHamsterState::EndRun);
  g.Settle(0.3);
  EXPECT_EQ(h.GetNowState(), eHamsterState::Idle);
  EXPECT_TRUE(track.runners.empty());
  EXPECT_EQ(h.HamsterRun, nullptr);
  EXPECT_NE(h.AnimatorHamster(), nullptr);
  EXPECT_FLOAT_EQ(Must(h.SpriteRendererL()).GetAlpha(), 0.f) << "the stand-by picture is gone";
  // The next whole-board save records it as resting.
  g.Board().SetAllPlaces();
  EXPECT_FALSE(PlayerDataSystem::Instance().GetPlaceState(1).IsRun);
}

TEST(HamsterRun, ARunningHamsterOfAnotherKindSendsTheDroppedOneHome) {
  TestTrack track;
  BoardGame g(BoardSave().Hamster(0, "Hamster1_1").Entry(1, Running("Hamster1_2", {4.4f, 0})),
              With(track));
  g.Drag(0, 1);
  EXPECT_EQ(Must(g.HamsterAt(0)).ID, "Hamster1_1");
  EXPECT_EQ(Must(g.HamsterAt(0)).GetNowState(), eHamsterState::Idle);
  EXPECT_EQ(Must(g.HamsterAt(1)).GetNowState(), eHamsterState::Running);
  EXPECT_EQ(track.runners.size(), 1u);
}

TEST(HamsterRun, MergingOntoARunningTwinTakesItsRunnerOffTheTrack) {
  TestTrack track;
  BoardGame g(BoardSave().Hamster(0, "Hamster1_1").Entry(1, Running("Hamster1_1", {4.4f, 0})),
              With(track));
  g.Drag(0, 1);
  EXPECT_EQ(g.At(0).GetHamster(), nullptr);
  Hamster& merged = Must(g.HamsterAt(1));
  EXPECT_EQ(merged.ID, "Hamster1_2");
  EXPECT_EQ(merged.GetNowState(), eHamsterState::Idle);
  EXPECT_TRUE(track.runners.empty());
  EXPECT_FALSE(g.StoredEntry(1).IsRun);
}

TEST(HamsterRun, ARunnerDraggedOntoItsTwinMergesAndLeavesTheTrack) {
  TestTrack track;
  BoardGame g(BoardSave().Entry(0, Running("Hamster1_1", {4.4f, 0})).Hamster(3, "Hamster1_1"),
              With(track));
  g.Drag(0, 3);
  EXPECT_EQ(g.At(0).GetHamster(), nullptr);
  EXPECT_EQ(Must(g.HamsterAt(3)).ID, "Hamster1_2");
  EXPECT_EQ(Must(g.HamsterAt(3)).GetNowState(), eHamsterState::Idle);
  EXPECT_TRUE(track.runners.empty());
}

TEST(HamsterRun, TwoRunnersAtOnceMarkTheHint) {
  TestTrack track;
  BoardGame g(BoardSave().Hamster(0, "Hamster1_1").Hamster(1, "Hamster1_2"), With(track));
  g.DragTo(0, kTrack);
  EXPECT_FALSE(TutorialSystem::Instance().HadTip(eFeatureTip::RunCountGE2));
  g.DragTo(1, kTrack);
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(eFeatureTip::RunCountGE2));
}

TEST(HamsterRun, InTheTutorialATapDoesNothingUntilTheBoxHasCome) {
  for (const bool boxCame : {false, true}) {
    SCOPED_TRACE(boxCame ? "after NewBox" : "before NewBox");
    TestTrack track;
    BoardSave save;
    // Before the box: the first merge done and its hamster sent running now (a record that has
    // it running already gets its box at start-up). After: the box has come.
    if (boxCame) {
      save.tips = eFeatureTip(1 | 2 | 4 | 8 | 32);
      save.Entry(2, Running("Hamster1_2", {4.4f, 0}));
    } else {
      save.tips = eFeatureTip(1 | 2 | 4);
      save.Hamster(2, "Hamster1_2");
    }
    BoardGame g(save, With(track));
    if (!boxCame) {
      g.Settle(0.5);  // a restored lesson hamster glides in from the buy button first
      g.DragTo(2, kTrack);
    }
    Hamster& h = Must(g.HamsterAt(2));
    ASSERT_EQ(h.GetNowState(), eHamsterState::TutorialRunning);
    g.H().TapWorld(g.WorldOf(2));
    g.Settle(0.3);
    EXPECT_EQ(h.GetNowState(),
              boxCame ? eHamsterState::TutorialIdle : eHamsterState::TutorialRunning);
    EXPECT_EQ(track.runners.size(), boxCame ? 0u : 1u);
  }
}
