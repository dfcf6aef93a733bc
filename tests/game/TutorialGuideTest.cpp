// The guided first minutes as a new player meets them: the hand shows each step on the real main
// screen, board and track, the player does it, and the step unlocks what it earns; wrong moves
// neither advance nor break a step; the hints repeat while their conditions hold.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/board/SellGroup.h"
#include "game/boxes/HamsterCloner.h"
#include "game/guide/TutorialGuide.h"
#include "game/hud/CanvasBottomRight.h"
#include "game/hud/CanvasMain.h"
#include "game/hud/CanvasTopRight.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "game/track/HamsterRunGroup.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/Controls.h"
#include "support/Must.h"

using namespace game;
using engine::LogLevel;
using engine::Vec2;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::kTutorialDone;
using testing_support::Must;
using testing_support::Shown;
using testing_support::TapUi;
using T = eFeatureTip;

namespace {

TutorialFinger& Hand() {
  return TutorialGuide::Instance().Finger();
}

// Each axis has its own strict 0.01 tolerance, as the points compared are sums of float offsets.
// (1, 2) against (1.005, 2.02) fails on y alone.
bool Near(Vec2 a, Vec2 b) {
  return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

Vec2 Flat(engine::Vec3 v) {
  return {v.x, v.y};
}

CanvasBottom& Bottom() {
  return Must(CanvasMain::Instance().Bottom);
}

// Where the demonstrations press: a place's pointer position moved onto the hamster, the track's
// right straight.
Vec2 PlacePoint(BoardGame& g, int place) {
  // Read from the live place on every call, so use it after the BoardGame exists. The sale lesson
  // presses without DragOffset, so its tests pass Finger_Position() directly.
  return Flat(g.At(place).Finger_Position()) + TutorialGuide::DragOffset;
}
Vec2 TrackPoint() {
  return Must(HamsterRunGroup::Find()).FingerPos() + TutorialGuide::DragOffset;
}
// Where the player's own drags are dropped, in world coordinates. It is separate from
// TrackPoint(), the point the hand itself must reach.
const Vec2 kOnTrack{4.4f, 0.f};

// The hand taps at the point.
void ExpectTapAt(BoardGame& g, Vec2 at) {
  // A fatal failure here only leaves this helper; the calling test goes on unless it checks
  // HasFailure() itself.
  ASSERT_TRUE(g.H().RunUntil([&] { return Hand().IsShown(); }, 120)) << "the hand shows";
  EXPECT_TRUE(Near(Hand().Position(), at))
      << Hand().Position().x << "," << Hand().Position().y << " for " << at.x << "," << at.y;
  EXPECT_STREQ(Hand().Playing(), TutorialFinger::ClickState);
}

// The hand shows at `from` pressing (a demonstration under way comes back there), and drags to
// `to`.
void ExpectDrag(BoardGame& g, Vec2 from, Vec2 to) {
  // Both conditions are awaited together: a hand already halfway through its drag is shown but not
  // at `from`, so testing only the first shown frame would fail. The larger limit than in
  // ExpectTapAt leaves time for that drag to end and start over.
  ASSERT_TRUE(
      g.H().RunUntil([&] { return Hand().IsShown() && Near(Hand().Position(), from); }, 600))
      << "the hand at " << from.x << "," << from.y << ", not " << Hand().Position().x << ","
      << Hand().Position().y;
  // Checked while the hand is still at the start, before the wait below lets it move on.
  EXPECT_STREQ(Hand().Playing(), TutorialFinger::DragState);
  EXPECT_TRUE(g.H().RunUntil([&] { return Near(Hand().Position(), to); }, 600))
      << "it reaches " << to.x << "," << to.y;
}

void CloseCelebrations(BoardGame& g) {
  // A merge can open more than one popup, so Back is pressed until none is left, with a pause
  // after each press. The bound of ten keeps a popup that will not close from hanging the test;
  // the assertion after the loop reports it.
  for (int i = 0; i < 10 && UIStation::Instance().HaveAnyPopupOpen(); ++i) {
    g.H().Back();
    g.Settle(0.6);
  }
  ASSERT_FALSE(UIStation::Instance().HaveAnyPopupOpen());
}

std::string Kind(BoardGame& g, int place) {
  // A place without a hamster gives "", so comparing with "" is how the tests check that a place
  // is empty.
  const Hamster* h = g.HamsterAt(place);
  return h ? h->ID : "";
}

// Only the tips are set; everything else keeps the BoardSave defaults. Callers add hamsters, money
// or level before they build the BoardGame from it.
BoardSave Record(eFeatureTip tips) {
  BoardSave save;
  save.tips = tips;
  return save;
}

constexpr eFeatureTip kBought = T::ClickBuy1st | T::ClickBuy2nd;

}  // namespace

TEST(TutorialGuide, ANewPlayerIsLedThroughTheEightStepsAndThenBuysFreely) {
  BoardGame g(Record(T::None));
  TutorialSystem& tutorial = TutorialSystem::Instance();
  // The loop below runs hand, then act, then checks the tip, then unlock. The lambdas capture g
  // and tutorial by reference, so both must outlive the table.
  struct Step {
    const char* name;
    eFeatureTip tip;
    std::function<void()> hand;    // what the hand shows
    std::function<void()> act;     // what the player does
    std::function<void()> unlock;  // what the step earns
  };
  // The rows share one board and depend on their order. The purchases fill places 2 and 1 with
  // Hamster1_1; merging leaves a Hamster1_2 on place 1, which is sent running; the box lands on
  // place 2 and opens into a second Hamster1_2; merging again makes Hamster1_3 on place 1, which
  // runs in turn. The box row expects no hand, and its act only waits for the tip.
  const std::vector<Step> steps = {
      {"first purchase", T::ClickBuy1st,
       [&] { ExpectTapAt(g, Bottom().BuyButtonPos() + CanvasBottom::kBuyTipOffset); },
       [&] { TapUi(g.H(), Bottom().ButtonBuyLvMin); },
       [&] { EXPECT_EQ(Kind(g, PlaceGroup::PLACE_1st_IDX), "Hamster1_1"); }},
      {"second purchase", T::ClickBuy2nd,
       [&] { ExpectTapAt(g, Bottom().BuyButtonPos() + CanvasBottom::kBuyTipOffset); },
       [&] { TapUi(g.H(), Bottom().ButtonBuyLvMin); },
       [&] { EXPECT_EQ(Kind(g, PlaceGroup::PLACE_2nd_IDX), "Hamster1_1"); }},
      {"first merge", T::DragToMerge1, [&] { ExpectDrag(g, PlacePoint(g, 2), PlacePoint(g, 1)); },
       [&] {
         // The result of a merge stays on the place dropped onto, so later rows look for it at 1
         // and find 2 free for the box.
         g.Drag(2, 1);
         CloseCelebrations(g);
       },
       [&] { EXPECT_EQ(Kind(g, 1), "Hamster1_2"); }},
      {"first run", T::DragToTrack1, [&] { ExpectDrag(g, PlacePoint(g, 1), TrackPoint()); },
       [&] { g.DragTo(1, kOnTrack); },
       [&] { EXPECT_NE(Must(g.HamsterAt(1)).HamsterRun, nullptr) << "it runs"; }},
      {"the box comes after a paid lap", T::NewBox, [] {},
       [&] { ASSERT_TRUE(g.H().RunUntil([&] { return tutorial.HadTip(T::NewBox); }, 60 * 40)); },
       [&] { EXPECT_TRUE(g.At(2).HasBox()); }},
      {"opening the box", T::OpenBox,
       [&] {
         ExpectTapAt(g, Flat(g.At(2).OpenBox_Position()) + Vec2{0.25f, 1.f});
       },
       [&] {
         g.H().TapWorld(g.WorldOf(2));
         // The tip and the hamster on place 2 are read as soon as act returns, so the wait for the
         // opening belongs inside it.
         g.Settle(1.0);
       },
       [&] { EXPECT_EQ(Kind(g, 2), "Hamster1_2"); }},
      {"second merge, onto the runner", T::DragToMerge2,
       [&] { ExpectDrag(g, PlacePoint(g, 2), PlacePoint(g, 1)); },
       [&] {
         // The target's hamster is out on the track at this point, yet the drop goes to its place
         // on the board, not to the track.
         g.Drag(2, 1);
         CloseCelebrations(g);
       },
       [&] { EXPECT_EQ(Kind(g, 1), "Hamster1_3"); }},
      {"second run", T::DragToTrack2, [&] { ExpectDrag(g, PlacePoint(g, 1), TrackPoint()); },
       [&] { g.DragTo(1, kOnTrack); },
       [&] {
         EXPECT_TRUE(Bottom().IsNormalState());
         EXPECT_TRUE(Shown(Must(CanvasMain::Instance().TopRight).ButtonOption)) << "options";
         EXPECT_TRUE(Shown(Must(CanvasMain::Instance().BottomRight).ButtonAlbum)) << "album";
         EXPECT_EQ(HamsterCloner::Instance().StateNow(), eClonerState::Wait) << "boxes come";
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Without this, a tip set too early by a previous step would let the check after act pass with
    // nothing done.
    ASSERT_FALSE(tutorial.HadTip(step.tip));
    step.hand();
    step.act();
    ASSERT_TRUE(tutorial.HadTip(step.tip)) << TipSetText(tutorial.FeatureTip());
    step.unlock();
    // Fatal assertions inside the helpers and lambdas return only from those, so the loop has to
    // stop itself. Going on would be pointless, as each later step needs the board this one should
    // have left.
    if (HasFailure()) return;
  }
  // Equality, not a flag test: the walkthrough must set the lesson's tips and no others.
  EXPECT_EQ(tutorial.FeatureTip(), kTutorialDone);
  EXPECT_TRUE(tutorial.TipSequence().empty());
  EXPECT_FALSE(Hand().IsShown());
  // Buying is free from now on: the button buys whenever the money reaches the price.
  const BigFloat before = ValueSystem::Instance().Money();
  TapUi(g.H(), Bottom().ButtonBuyLvMin);
  g.Settle(0.5);
  // The runner may be earning meanwhile, so the test asks only for a lower balance, not for an
  // exact price.
  EXPECT_LT(ValueSystem::Instance().Money(), before);
  EXPECT_FALSE(Hand().IsShown()) << "no hand after the lesson";
}

TEST(TutorialGuide, AWrongMoveDuringTheFirstMergeNeitherAdvancesNorBreaksIt) {
  BoardSave save = Record(kBought);
  save.Hamster(2, "Hamster1_1").Hamster(1, "Hamster1_1");
  BoardGame g(save);
  const Vec2 sell = Flat(SellGroup::Instance().SellPos());
  struct Wrong {
    const char* name;
    std::function<void()> act;
  };
  const std::vector<Wrong> wrongs = {
      {"onto an empty place", [&] { g.Drag(2, 0); }},
      {"a tap on the meadow",
       [&] {
         g.H().TapWorld({0, 7});
       }},
      {"to the sell area", [&] { g.DragTo(2, sell); }},
      {"to the track before the merge", [&] { g.DragTo(2, kOnTrack); }},
      {"the other hamster onto an empty place", [&] { g.Drag(1, 3); }},
  };
  // One game serves all the wrong moves, so each must leave the board as it was for the next.
  // Starting every round with ExpectDrag also proves that the demonstration comes back after the
  // previous mistake.
  for (const Wrong& wrong : wrongs) {
    SCOPED_TRACE(wrong.name);
    ExpectDrag(g, PlacePoint(g, 2), PlacePoint(g, 1));
    wrong.act();
    g.Settle(1.0);
    EXPECT_FALSE(TutorialSystem::Instance().HadTip(T::DragToMerge1));
    EXPECT_EQ(Kind(g, 2), "Hamster1_1");
    EXPECT_EQ(Kind(g, 1), "Hamster1_1");
    // Catches the early drop on the track, which could leave the hamster's kind unchanged and
    // still set it running.
    EXPECT_EQ(Must(g.HamsterAt(2)).HamsterRun, nullptr);
  }
  // After all five mistakes the right move still has to complete the step.
  ExpectDrag(g, PlacePoint(g, 2), PlacePoint(g, 1));
  g.Drag(2, 1);
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(T::DragToMerge1));
}

TEST(TutorialGuide, TheIdleHintRepeatsEveryEightSecondsUntilTwoRunAndNeverAtLevelOne) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    BoardSave save;
    save.level = level;
    save.Hamster(0, "Hamster1_2").Hamster(3, "Hamster1_1");
    BoardGame g(save);
    // Seven seconds and then two more bracket the eight-second mark, so the test does not hang on
    // the exact frame.
    g.Settle(7.0);
    EXPECT_FALSE(Hand().IsShown()) << "not before eight seconds";
    g.Settle(2.0);
    if (level == 1) {
      // Brings the quiet time to 19 seconds, room for two full waits of eight, so a hint that was
      // merely late would show.
      g.Settle(10);
      EXPECT_FALSE(Hand().IsShown());
      continue;
    }
    // From the best idle hamster to the track.
    ExpectDrag(g, PlacePoint(g, 0), TrackPoint());
    // Touching a hamster puts it away and starts the wait again.
    g.H().TapWorld(g.WorldOf(3));
    EXPECT_FALSE(Hand().IsShown());
    // Nine seconds had already passed before the touch, so a hidden hand here shows that the count
    // restarted from zero.
    g.Settle(7.0);
    EXPECT_FALSE(Hand().IsShown());
    g.Settle(2.0);
    EXPECT_TRUE(Hand().IsShown()) << "again after eight quiet seconds";
    // One running is not yet two: the hint goes on, from the one left on the board.
    g.DragTo(0, kOnTrack);
    EXPECT_FALSE(TutorialSystem::Instance().HadTip(T::RunCountGE2));
    // Stops short of eight seconds on purpose; ExpectDrag does the rest of the waiting. Place 3 is
    // now the only one with an idle hamster.
    g.Settle(7.0);
    ExpectDrag(g, PlacePoint(g, 3), TrackPoint());
    g.DragTo(3, kOnTrack);
    EXPECT_TRUE(TutorialSystem::Instance().HadTip(T::RunCountGE2));
    g.Settle(12);
    EXPECT_FALSE(Hand().IsShown()) << "two run: the hint is over";
  }
}

TEST(TutorialGuide, TheShopHandPointsOnceTheShopIsThereUntilItIsOpened) {
  BoardGame g(Record(kTutorialDone | T::HamsterLv4 | T::HamsterLv5 | T::HamsterLv6));
  ExpectTapAt(g, Bottom().ShopButtonPos() + CanvasBottom::kShopTipOffset);
  TapUi(g.H(), Bottom().ButtonShop);
  g.Settle(1.0);
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(T::OpenShop));
  EXPECT_FALSE(Hand().IsShown());
  // The shop is closed again before the next check, so the hand's absence cannot be put down to
  // the shop being open.
  g.H().Back();
  g.Settle(1.0);
  TutorialSystem::Instance().ActivePollingTask();  // a later check
  g.Settle(1.0);
  EXPECT_FALSE(Hand().IsShown()) << "opened once: never again";
}

TEST(TutorialGuide, ABoardThatCannotMergeIsTaughtTheSaleOfItsLowestHamster) {
  BoardSave save;  // level 1: four places
  // Four places hold four different kinds, 3, 1, 4 and 2, so the board is full and has no pair.
  // The lowest, Hamster1_1, sits on place 1, which is where the hand must start.
  save.Hamster(0, "Hamster1_3").Hamster(1, "Hamster1_1").Hamster(2, "Hamster1_4");
  save.Hamster(3, "Hamster1_2");
  save.maxHamster = "Hamster1_4";
  BoardGame g(save);
  const Vec2 sell = Flat(SellGroup::Instance().SellPos());
  ExpectDrag(g, Flat(g.At(1).Finger_Position()), sell);
  EXPECT_TRUE(TutorialSystem::Instance().IsTeachingSale());
  EXPECT_EQ(SellGroup::Instance().CurrentLook(), SellGroup::Loop);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Must(g.HamsterAt(i)).GetNowState(), eHamsterState::TutorialIdle) << i;
  EXPECT_EQ(TutorialGuide::Instance().HamsterToBeSlaughtered(), g.HamsterAt(1));

  // The proposed hamster sent running: the lesson turns to the lowest one left idle.
  g.DragTo(1, kOnTrack);
  // With Hamster1_1 running, kinds 3, 4 and 2 are left idle, so the proposal moves to Hamster1_2
  // on place 3.
  ExpectDrag(g, Flat(g.At(3).Finger_Position()), sell);
  EXPECT_EQ(TutorialGuide::Instance().HamsterToBeSlaughtered(), g.HamsterAt(3));

  // Selling the best one is refused and teaches nothing.
  g.DragTo(2, sell);
  EXPECT_EQ(Kind(g, 2), "Hamster1_4");
  EXPECT_FALSE(TutorialSystem::Instance().HadTip(T::Sale));

  g.DragTo(3, sell);
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(T::Sale));
  EXPECT_EQ(Kind(g, 3), "");
  EXPECT_FALSE(TutorialSystem::Instance().IsTeachingSale());
  EXPECT_FALSE(Hand().IsShown());
  EXPECT_NE(SellGroup::Instance().CurrentLook(), SellGroup::Loop);
  EXPECT_EQ(Must(g.HamsterAt(0)).GetNowState(), eHamsterState::Idle);
  // Ending the lesson returns the waiting hamsters to Idle but must leave the one on the track
  // running.
  EXPECT_EQ(Must(g.HamsterAt(1)).GetNowState(), eHamsterState::Running);
  EXPECT_EQ(g.H().Log().Count(LogLevel::Error, "RatNowState"), 0);
}

TEST(TutorialGuide, AfterTheSaleLessonTheSellAreaBeckonsWheneverNothingCanMerge) {
  BoardSave save = Record(kTutorialDone | T::Sale);
  // The same kinds as in the lesson above, but with place 3 left empty; cloning Hamster1_2 into it
  // later completes the full board without a pair.
  save.Hamster(0, "Hamster1_3").Hamster(1, "Hamster1_1").Hamster(2, "Hamster1_4");
  save.maxHamster = "Hamster1_4";
  BoardGame g(save);
  EXPECT_NE(SellGroup::Instance().CurrentLook(), SellGroup::Loop) << "a place is free";
  // The last free place filled with a kind the board lacks: nothing can merge.
  HamsterCloner::Instance().CloneHamster("Hamster1_2");
  g.Settle(0.5);
  EXPECT_EQ(SellGroup::Instance().CurrentLook(), SellGroup::Loop);
  EXPECT_FALSE(Hand().IsShown()) << "no lesson any more, only the area's hint";
  g.DragTo(1, Flat(SellGroup::Instance().SellPos()));
  EXPECT_EQ(Kind(g, 1), "");
  EXPECT_NE(SellGroup::Instance().CurrentLook(), SellGroup::Loop) << "a place is free again";
}

TEST(TutorialGuide, AFinishedRecordShowsNoHandAndEveryControl) {
  // The mask clears bits 4 and 9 of the low seventeen, giving 0x1FDEF. The cast is needed because
  // an integer does not convert to the enum by itself.
  BoardSave save = Record(eFeatureTip(0x1FFFF & ~0x210));  // every tip there is
  save.Hamster(0, "Hamster1_2").Hamster(1, "Hamster1_1");
  BoardGame g(save);
  g.Settle(12);
  EXPECT_FALSE(Hand().IsShown());
  EXPECT_FALSE(TutorialSystem::Instance().IsTeachingSale());
  CanvasMain& hud = CanvasMain::Instance();
  EXPECT_TRUE(Shown(Must(hud.TopRight).ButtonOption));
  EXPECT_TRUE(Shown(Bottom().ButtonShop));
  EXPECT_TRUE(Shown(Must(hud.BottomRight).ButtonAlbum));
  EXPECT_TRUE(Bottom().IsNormalState());
}

TEST(TutorialGuide, ARecordWithStepsDoneOutOfOrderDropsTheRestOfTheLesson) {
  // The last step is recorded while purchases and the first run are missing, so the record fits no
  // point of the sequence.
  BoardSave save = Record(T::DragToTrack2 | T::DragToMerge1);
  save.Hamster(0, "Hamster1_2");
  BoardGame g(save);
  EXPECT_EQ(g.H().Log().Count(LogLevel::Warning, "guided steps done out of order"), 1);
  TutorialSystem& tutorial = TutorialSystem::Instance();
  EXPECT_TRUE(tutorial.HadTip(kTutorialDone));
  EXPECT_TRUE(tutorial.TipSequence().empty());
  EXPECT_TRUE(Bottom().IsNormalState());
  EXPECT_EQ(HamsterCloner::Instance().StateNow(), eClonerState::Wait);
  g.Settle(1.0);
  EXPECT_FALSE(Hand().IsShown());
  // Reads the saved text back, so the completed lesson must have reached storage and not just the
  // running TutorialSystem.
  EXPECT_TRUE(HasFlag(ReadSaveText(g.Stored(), g.H().Clock().Now()).FeatureTip, kTutorialDone))
      << "stored";
}

TEST(TutorialGuide, ALessonLeftMidwayResumesAtItsStepWithWhatTheStepNeeds) {
  struct Case {
    const char* name;
    eFeatureTip tips;
    // Fills the save before the game is built from it; expect then looks at the game after
    // loading.
    std::function<void(BoardSave&)> board;
    std::function<void(BoardGame&)> expect;
  };
  const std::vector<Case> cases = {
      {"both purchases done, the hamsters lost", kBought, [](BoardSave&) {},
       [](BoardGame& g) {
         EXPECT_EQ(Kind(g, 2), "Hamster1_1");
         EXPECT_EQ(Kind(g, 1), "Hamster1_1");
         ExpectDrag(g, PlacePoint(g, 2), PlacePoint(g, 1));
       }},
      {"one purchase done and kept", T::ClickBuy1st,
       [](BoardSave& s) { s.Hamster(2, "Hamster1_1"); },
       [](BoardGame& g) {
         EXPECT_EQ(Kind(g, 1), "") << "nothing given: the step buys it";
         ExpectTapAt(g, Bottom().BuyButtonPos() + CanvasBottom::kBuyTipOffset);
       }},
      {"merged, nothing left to send running", kBought | T::DragToMerge1, [](BoardSave&) {},
       [](BoardGame& g) {
         // The replacement appears on place 2, though an uninterrupted lesson has the merged
         // hamster on 1, so the drag starts from 2 here.
         EXPECT_EQ(Kind(g, 2), "Hamster1_2");
         ExpectDrag(g, PlacePoint(g, 2), TrackPoint());
       }},
      {"the box lost before it was opened", kBought | T::DragToMerge1 | T::DragToTrack1 | T::NewBox,
       [](BoardSave& s) { s.Hamster(1, "Hamster1_2"); },
       [](BoardGame& g) {
         EXPECT_TRUE(g.At(2).HasBox());
         ExpectTapAt(g, Flat(g.At(2).OpenBox_Position()) + Vec2{0.25f, 1.f});
       }},
      {"the box opened, one of the pair lost",
       kBought | T::DragToMerge1 | T::DragToTrack1 | T::NewBox | T::OpenBox,
       [](BoardSave& s) { s.Hamster(2, "Hamster1_2"); },
       [](BoardGame& g) {
         EXPECT_EQ(Kind(g, 2), "Hamster1_2");
         // The surviving hamster on 2 is kept and only its partner is supplied, which makes the
         // second merge possible again.
         EXPECT_EQ(Kind(g, 1), "Hamster1_2") << "given again";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardSave save = Record(c.tips);
    c.board(save);
    BoardGame g(save);
    g.Settle(0.2);
    c.expect(g);
  }
}

TEST(TutorialGuide, ALessonPurchaseThatBuysNothingLeavesTheStepToDo) {
  BoardSave save = Record(T::None);
  // Too little for the first hamster, so the tap reaches the button but buys nothing.
  save.money = "10";
  BoardGame g(save);
  ExpectTapAt(g, Bottom().BuyButtonPos() + CanvasBottom::kBuyTipOffset);
  TapUi(g.H(), Bottom().ButtonBuyLvMin);
  g.Settle(1.0);
  EXPECT_FALSE(TutorialSystem::Instance().HadTip(T::ClickBuy1st));
  EXPECT_EQ(Kind(g, 2), "");
  EXPECT_TRUE(Hand().IsShown()) << "still at the button";
  // A double tap buys one hamster and finishes one step.
  ValueSystem::Instance().AddMoney(BigFloat(2000));
  g.H().Tap(g.H().CanvasToScreen({0, 0}));  // elsewhere first: nothing
  TapUi(g.H(), Bottom().ButtonBuyLvMin);
  TapUi(g.H(), Bottom().ButtonBuyLvMin);
  g.Settle(1.0);
  // The two taps came with no pause between them; once settled, both purchase steps are done and
  // places 2 and 1 are filled.
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(T::ClickBuy1st | T::ClickBuy2nd));
  EXPECT_EQ(Kind(g, 2), "Hamster1_1");
  EXPECT_EQ(Kind(g, 1), "Hamster1_1");
}

TEST(TutorialGuide, TheHandDrawsBetweenTheMainScreenAndThePopupsAndCatchesNoTaps) {
  BoardGame g(Record(T::None));
  ExpectTapAt(g, Bottom().BuyButtonPos() + CanvasBottom::kBuyTipOffset);
  auto& hand = Must(Hand().Root().GetComponent<engine::Canvas>());
  const auto& main = Must(CanvasMain::Instance().GetNode().GetComponent<engine::Canvas>());
  const auto& popups = Must(UIStation::Instance().GetNode().GetComponent<engine::Canvas>());
  // Overlay order must stay main screen, hand, popups: the hand is drawn over the buttons it
  // points at, and an open popup covers it.
  EXPECT_GT(hand.OverlayOrder(), main.OverlayOrder());
  EXPECT_LT(hand.OverlayOrder(), popups.OverlayOrder());
  // A press where the fingertip rests goes through it to the buy button.
  const Vec2 tip = g.H().WorldToScreen(Bottom().BuyButtonPos() + Vec2{0.4f, -0.1f});
  // The canvas is asked directly first; the real tap that follows then shows that the press
  // arrives at the button beneath.
  EXPECT_EQ(hand.HitTest(tip), nullptr);
  g.H().Tap(tip);
  g.Settle(1.0);
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(T::ClickBuy1st));
}

TEST(TutorialGuide, ThePopupLineWaitsWhileTheTutorialControlsTheScreen) {
  BoardGame g(Record(kTutorialDone));
  TutorialSystem::Instance().NotifyUIControlling(true);
  UIStation::Instance().AddToLine(eUI::NoSpace, {});
  g.Settle(1.0);
  EXPECT_FALSE(UIStation::IsPopupOpen(eUI::NoSpace));
  // Nothing is queued a second time, so the popup opening now proves that the entry was held in
  // the line, not dropped.
  TutorialSystem::Instance().NotifyUIControlling(false);
  g.Settle(1.0);
  EXPECT_TRUE(UIStation::IsPopupOpen(eUI::NoSpace));
}
