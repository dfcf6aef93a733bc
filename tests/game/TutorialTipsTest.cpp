// The tutorial's flag set: which steps and hints are done, which come next, and what marks them.
#include <gtest/gtest.h>

#include <vector>

#include "game/board/Hamster.h"
#include "game/state/SaveText.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/BoardGame.h"
#include "support/Must.h"

using namespace game;
using engine::LogLevel;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;

namespace {

// Collects the keys in the map's own iteration order, so the comparisons below check the order of
// the open tips as well as which ones remain.
std::vector<eFeatureTip> Tips(const TutorialSystem::TipActions& map) {
  std::vector<eFeatureTip> out;
  for (const auto& [tip, actions] : map) out.push_back(tip);
  return out;
}

// A tip that is missing from the map and a tip that is there with no actions both give 0, so a 0
// says only that nothing is attached.
std::size_t ActionsOf(const TutorialSystem::TipActions& map, eFeatureTip tip) {
  for (const auto& [t, actions] : map)
    if (t == tip) return actions.size();
  return 0;
}

// Replaces the default tips of BoardSave, which have the tutorial done, so a step not named by the
// test is still open when the board boots.
BoardSave WithTips(eFeatureTip tips) {
  BoardSave save;
  save.tips = tips;
  return save;
}

}  // namespace

TEST(TutorialTips, TheRecordsTipsAreTakenAndTheDoneOnesForgotten) {
  // The first three flags must be missing from the sequence read below, and OpenShop from the
  // polled hints.
  BoardGame g(WithTips(eFeatureTip::ClickBuy1st | eFeatureTip::ClickBuy2nd |
                       eFeatureTip::DragToMerge1 | eFeatureTip::OpenShop));
  EXPECT_TRUE(g.H().Log().Contains(LogLevel::Info, "TutorialStep = None"));
  EXPECT_TRUE(g.H().Log().Contains(
      LogLevel::Info, "FeatureTip = ClickBuy1st, ClickBuy2nd, DragToMerge1, OpenShop"));
  TutorialSystem& t = TutorialSystem::Instance();
  using T = eFeatureTip;
  EXPECT_EQ(Tips(t.TipSequence()), (std::vector<T>{T::DragToTrack1, T::NewBox, T::OpenBox,
                                                   T::DragToMerge2, T::DragToTrack2}));
  EXPECT_EQ(Tips(t.PollingTips()), (std::vector<T>{T::RunCountGE2, T::Sale}));
  // None holds no flag, so asking for it gives true. A combined argument needs all its flags:
  // ClickBuy1st is done but DragToTrack1 is not, so that pair gives false.
  EXPECT_TRUE(t.HadTip(T::None));
  EXPECT_TRUE(t.HadTip(T::ClickBuy1st | T::DragToMerge1));
  EXPECT_FALSE(t.HadTip(T::ClickBuy1st | T::DragToTrack1));
  // The board asked for its two box steps.
  EXPECT_EQ(ActionsOf(t.TipSequence(), T::NewBox), 1u);
  EXPECT_EQ(ActionsOf(t.TipSequence(), T::OpenBox), 1u);
}

TEST(TutorialTips, OnlyTheCurrentStepIsMarkedByItsOwnAction) {
  BoardGame g(WithTips(eFeatureTip::ClickBuy1st));
  TutorialSystem& t = TutorialSystem::Instance();
  // With ClickBuy1st done the current step is ClickBuy2nd, so a touch for the later DragToMerge1
  // must be dropped.
  t.TouchCurrTip(eFeatureTip::DragToMerge1);
  EXPECT_FALSE(t.HadTip(eFeatureTip::DragToMerge1));
  t.TouchCurrTip(eFeatureTip::ClickBuy2nd);
  EXPECT_TRUE(t.HadTip(eFeatureTip::ClickBuy2nd));
  // The log line gives the flag touched, then the whole set as it stands afterwards.
  EXPECT_TRUE(
      g.H().Log().Contains(LogLevel::Info, "TouchTip(ClickBuy2nd) : ClickBuy1st, ClickBuy2nd"));
  // Stored at once.
  EXPECT_EQ(ReadSaveText(g.Stored(), g.H().Clock().Now()).FeatureTip,
            eFeatureTip::ClickBuy1st | eFeatureTip::ClickBuy2nd);
  // A second touch changes nothing and says nothing.
  t.TouchTip(eFeatureTip::ClickBuy2nd);
  // The one line counted here comes from the TouchCurrTip call above.
  EXPECT_EQ(g.H().Log().Count(LogLevel::Info, "TouchTip(ClickBuy2nd)"), 1);
  // With both purchases done the sequence moves on to DragToMerge1, the step refused at the start
  // of this test.
  EXPECT_EQ(Tips(t.TipSequence()).front(), eFeatureTip::DragToMerge1);
}

TEST(TutorialTips, ActionsJoinOnlyStepsStillToCome) {
  BoardGame g(WithTips(eFeatureTip::ClickBuy1st));
  TutorialSystem& t = TutorialSystem::Instance();
  // The buy bar's prompt and the guide's sale check are there already.
  const std::size_t buy = ActionsOf(t.TipSequence(), eFeatureTip::ClickBuy2nd);
  const std::size_t sale = ActionsOf(t.PollingTips(), eFeatureTip::Sale);
  EXPECT_EQ(buy, 1u);
  EXPECT_EQ(sale, 1u);
  t.SetAction(eFeatureTip::ClickBuy1st, [] {});  // done: ignored
  t.SetAction(eFeatureTip::ClickBuy2nd, [] {});
  t.SetPolling(eFeatureTip::Sale, [] {});
  t.SetPolling(eFeatureTip::ClickBuy2nd, [] {});  // not a hint: ignored
  EXPECT_EQ(ActionsOf(t.TipSequence(), eFeatureTip::ClickBuy1st), 0u);
  // Each accepted call adds to the actions registered during boot, so the count goes from 1 to 2.
  EXPECT_EQ(ActionsOf(t.TipSequence(), eFeatureTip::ClickBuy2nd), buy + 1);
  EXPECT_EQ(ActionsOf(t.PollingTips(), eFeatureTip::Sale), sale + 1);
  // ClickBuy2nd is still open, but it belongs to the sequence, so SetPolling must not attach its
  // action to the hints.
  EXPECT_EQ(ActionsOf(t.PollingTips(), eFeatureTip::ClickBuy2nd), 0u);
  // A tip marked done leaves both lists.
  t.TouchTip(eFeatureTip::Sale);
  // Sale goes even with two actions attached to it, and the hints still open keep their order.
  EXPECT_EQ(Tips(t.PollingTips()),
            (std::vector<eFeatureTip>{eFeatureTip::OpenShop, eFeatureTip::RunCountGE2}));
}

TEST(TutorialTips, MilestonesFollowTheLevelOfTheHamsterReached) {
  BoardGame g(BoardSave{});
  TutorialSystem& t = TutorialSystem::Instance();
  const struct {
    const char* id;
    eFeatureTip tip;
  } cases[] = {{"Hamster1_3", eFeatureTip::None},       {"Hamster1_4", eFeatureTip::HamsterLv4},
               {"Hamster1_5", eFeatureTip::HamsterLv5}, {"Hamster1_6", eFeatureTip::HamsterLv6},
               {"Hamster1_7", eFeatureTip::HamsterLv7}, {"Hamster1_8", eFeatureTip::None}};
  // The flags add up over the loop, so each case is compared with the set just before it. For
  // levels 3 and 8 the tip is None, which adds nothing: the set must stay exactly as it was.
  for (const auto& c : cases) {
    const eFeatureTip before = t.FeatureTip();
    t.CheckNewHamsterTip(c.id);
    EXPECT_EQ(t.FeatureTip(), before | c.tip) << c.id;
  }
}

TEST(TutorialTips, ATutorialMergeBeforeItsStepMarksNothing) {
  // The second purchase is still to come: merging now is not the merge step.
  BoardSave save = WithTips(eFeatureTip::ClickBuy1st);
  // Two hamsters of the same kind, so that the drag below can merge them.
  save.Hamster(1, "Hamster1_1").Hamster(2, "Hamster1_1");
  BoardGame g(save);
  g.Settle(0.5);
  g.Drag(2, 1);
  // Proves that the merge took place; without this, a drag that did nothing would also satisfy the
  // check on the flag.
  EXPECT_EQ(Must(g.HamsterAt(1)).ID, "Hamster1_2");
  EXPECT_FALSE(TutorialSystem::Instance().HadTip(eFeatureTip::DragToMerge1));
}
