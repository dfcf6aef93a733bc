// The box spawner and the boxes it drops: parked until the tutorial lets it go, a box on a random
// free place every 15 to 25 seconds (none on a full board), the same drops for the same seed and
// replay, boxes that open with a tap but not while they slide.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/templates/FindComponent.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/boxes/Box.h"
#include "game/boxes/HamsterCloner.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/BoardGame.h"
#include "support/Must.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;

namespace {

HamsterCloner& Cloner() {
  return HamsterCloner::Instance();
}

const ClonerStateWait& CurrentWait() {
  const auto* wait =
      dynamic_cast<const ClonerStateWait*>(Must(Cloner().HamsterClonerStateContext()).Current());
  return Must(wait, "the spawner waiting");
}

Box* BoxAt(BoardGame& g, int place) {
  return dynamic_cast<Box*>(g.At(place).GetBox());
}

int BoxCount(BoardGame& g) {
  int n = 0;
  for (Place* p : g.Board().Places()) n += p->HasBox();
  return n;
}

// The engine's random source answers with what the test queues (then with a seeded source).
engine::ScriptedRandom& Script(BoardGame& g) {
  return g.H().ScriptRandom(3);
}

// Runs until the current wait is over and the next one has begun.
void FinishCycle(BoardGame& g) {
  const float left = CurrentWait().WaitTime() - CurrentWait().Elapsed();
  g.H().RunSeconds(double(left) + 0.05);
}

struct Drop {
  std::uint64_t frame;
  int place;
  std::string id;
  bool operator==(const Drop&) const = default;
};

}  // namespace

TEST(Boxes, TheSpawnerIsParkedUntilTheSecondRunToTheTrack) {
  BoardSave save;
  save.tips = eFeatureTip(1 | 2 | 4 | 8 | 32 | 64 | 128);  // all but DragToTrack2
  save.Hamster(0, "Hamster1_1");
  BoardGame g(save);
  EXPECT_EQ(Cloner().StateNow(), eClonerState::Tutorial);
  g.Settle(40);
  EXPECT_EQ(BoxCount(g), 0);
  EXPECT_EQ(Cloner().StateNow(), eClonerState::Tutorial);
  TutorialSystem::Instance().TouchTip(eFeatureTip::DragToTrack2);
  EXPECT_EQ(Cloner().StateNow(), eClonerState::Wait);
  EXPECT_GE(CurrentWait().WaitTime(), ClonerStateWait::WaitMin);
  EXPECT_LE(CurrentWait().WaitTime(), ClonerStateWait::WaitMax);
}

TEST(Boxes, ABoxLandsOnTheFreePlaceAndAFullBoardLosesTheBoxOfThatCycle) {
  BoardSave save;  // level 1: four places, one of them free
  save.Hamster(0, "Hamster1_1").Hamster(1, "Hamster1_2").Hamster(3, "Hamster1_3");
  save.maxHamster = "Hamster1_3";
  BoardGame g(save);
  engine::ScriptedRandom& random = Script(g);
  ASSERT_EQ(Cloner().StateNow(), eClonerState::Wait);
  // This wait runs out; the next one is 15 s; the choice is a box (0.9 > 0.3).
  // As the wait runs out: the choice (0.9 > 0.3: a box), then the next wait (15 s).
  random.QueueFloat(0.9f);
  random.QueueFloat(15.f);
  FinishCycle(g);
  g.Settle(0.2);
  Box& box = Must(BoxAt(g, 2), "a box on the free place");
  EXPECT_EQ(box.GetBoxType(), eBoxType::Common);
  EXPECT_EQ(box.HamsterID(), "Hamster1_1") << "level 3's row holds boxes of level 1 only";
  EXPECT_EQ(g.StoredEntry(2).BoxType, eBoxType::Common) << "saved at once";
  // Now full: the next box has nowhere to go and the loop waits again.
  random.QueueFloat(0.9f);
  random.QueueFloat(15.f);
  FinishCycle(g);
  EXPECT_EQ(BoxCount(g), 1);
  EXPECT_EQ(Cloner().StateNow(), eClonerState::Wait);
  EXPECT_LT(CurrentWait().Elapsed(), 1.f) << "a fresh wait began";
  EXPECT_EQ(Cloner().RandomEmptyPlace(), nullptr);
}

TEST(Boxes, TheSameSeedAndReplayGiveTheSameDrops) {
  testing_support::TempDir dir;
  const std::string recording = (dir.path / "session.txt").string();
  std::vector<Drop> drops[2];
  std::uint64_t frames = 0;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "recorded" : "replayed");
    BoardGame::Options o;
    o.seed = 11;
    (run == 0 ? o.recordFile : o.replayFile) = recording;
    BoardGame g(BoardSave().Hamster(0, "Hamster1_1"), o);
    engine::Time& time = g.H().Engine().GetTime();
    std::set<int> had;
    const auto look = [&] {
      for (Place* p : g.Board().Places()) {
        const bool has = p->HasBox();
        if (has && !had.count(p->PlaceID))
          drops[run].push_back({time.FrameCount(), p->PlaceID, p->GetBox()->HamsterID()});
        if (has)
          had.insert(p->PlaceID);
        else
          had.erase(p->PlaceID);
      }
    };
    if (run == 0) {
      // The player opens every box as it lands, so later drops choose among other places.
      while (time.TimeSeconds() < 80) {
        g.H().RunFrames(1);
        look();
        for (Place* p : g.Board().Places())
          if (Box* b = dynamic_cast<Box*>(p->GetBox()); b && b->StateNow() == eBoxState::Idle)
            g.H().TapWorld(g.WorldOf(p->PlaceID));
      }
      frames = time.FrameCount();
    } else {
      while (time.FrameCount() < frames) {
        g.H().RunFrames(1);
        look();
      }
    }
  }
  ASSERT_GE(drops[0].size(), 2u) << "a few boxes in 80 seconds";
  EXPECT_EQ(drops[0], drops[1]);
}

TEST(Boxes, ATapOnASlidingBoxDoesNothingAndOpensItOnceSettled) {
  BoardSave save;
  save.Hamster(0, "Hamster1_1").Box(1, eBoxType::AdsFree, "Hamster1_2");
  BoardGame g(save);
  Box& box = Must(BoxAt(g, 1));
  EXPECT_EQ(box.StateNow(), eBoxState::Idle);
  EXPECT_EQ(Must(box.AnimatorBox()).Name(), "Box_yellow");
  // The hamster takes the box's place; the box slides over to the hamster's old one.
  g.H().DragWorld(g.WorldOf(0), g.WorldOf(1));
  ASSERT_EQ(BoxAt(g, 0), &box);
  EXPECT_EQ(box.StateNow(), eBoxState::MoveToPlace);
  g.H().TapWorld(box.BoxNode().Position().xy());
  EXPECT_EQ(BoxAt(g, 0), &box) << "still closed";
  EXPECT_EQ(box.StateNow(), eBoxState::MoveToPlace);
  g.Settle(0.5);
  EXPECT_EQ(box.StateNow(), eBoxState::Idle);
  g.H().TapWorld(g.WorldOf(0));
  g.Settle(0.5);
  EXPECT_EQ(g.At(0).GetBox(), nullptr);
  EXPECT_EQ(Must(g.HamsterAt(0)).ID, "Hamster1_2");
  EXPECT_EQ(g.StoredEntry(0).HamsterID.value_or(""), "Hamster1_2");
  EXPECT_EQ(g.StoredEntry(0).BoxType, eBoxType::None);
}

TEST(Boxes, TheBoxLookHurriesWhileTheSpeedBoostRuns) {
  BoardGame g(BoardSave().Box(0, eBoxType::Common, "Hamster1_1"));
  Box& box = Must(BoxAt(g, 0));
  EXPECT_EQ(Must(box.AnimatorBox()).Name(), "Box_blue");
  auto* sprite = engine::FindComponent<engine::Animator>(Must(box.AnimatorBox()), "Body/Sprite");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->Speed(), 1.f);
  box.OnCD(true, eCoolDownType::SpeedUpSystem);
  EXPECT_FLOAT_EQ(sprite->Speed(), 2.f);
  box.OnCD(false, eCoolDownType::Profit5XSystem);
  EXPECT_FLOAT_EQ(sprite->Speed(), 2.f) << "the profit boost is not its business";
  box.OnCD(false, eCoolDownType::SpeedUpSystem);
  EXPECT_FLOAT_EQ(sprite->Speed(), 1.f);
}

TEST(Boxes, PurchasesGoToRandomFreePlacesAndTheTutorialsToItsOwn) {
  BoardSave save;
  save.tips = eFeatureTip(0);
  BoardGame g(save);
  // The tutorial's purchases: place 2, then place 1.
  Cloner().TutorialCloneHamster("Hamster1_1", std::nullopt);
  Cloner().TutorialCloneHamster("Hamster1_1", std::nullopt);
  g.Settle(0.5);
  EXPECT_EQ(Must(g.HamsterAt(2)).ID, "Hamster1_1");
  EXPECT_EQ(Must(g.HamsterAt(1)).ID, "Hamster1_1");
  EXPECT_EQ(g.HamsterAt(0), nullptr);
  EXPECT_EQ(g.HamsterAt(3), nullptr);
  EXPECT_FALSE(Cloner().TutorialCloneHamster("Hamster1_2", std::nullopt));
  g.Settle(0.2);
  EXPECT_EQ(g.HamsterAt(0), nullptr) << "both tutorial places taken: nowhere";
  // A bought hamster on one of the free places, in the record at once (its buyer stores the
  // purchase whole); a full board buys nothing.
  auto bought = Cloner().BuyHamster("Hamster1_3");
  g.Settle(0.5);
  ASSERT_TRUE(bought.IsDone());
  Hamster& h = Must(bought.Result());
  ASSERT_NE(h.GetPlace(), nullptr);
  const int where = h.GetPlace()->PlaceID;
  EXPECT_TRUE(where == 0 || where == 3);
  EXPECT_EQ(PlayerDataSystem::Instance().GetPlaceState(where).HamsterID.value_or(""), "Hamster1_3");
  Cloner().CloneBox(eBoxType::AdsUpgrade, "Hamster1_2");
  g.Settle(0.5);
  EXPECT_EQ(g.Board().ListEmptyPlace().size(), 0u);
  auto none = Cloner().BuyHamster("Hamster1_3");
  EXPECT_TRUE(none.IsDone());
  EXPECT_EQ(none.Result(), nullptr);
}
