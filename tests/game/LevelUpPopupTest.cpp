// The level-up popup as a player meets it: a merge fills the level, the reward is paid and the
// popup opens with the badge of the level's tier; the advert's button pays the reward once more,
// stored at once, and never twice for one level, however it is tapped, closed or shown again.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/board/PlaceGroup.h"
#include "game/core/Common.h"
#include "game/levelup/PopupLevelUp.h"
#include "game/services/AdsSystem.h"
#include "game/services/HouseAdvert.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "game/tables/SmallTables.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/CaseName.h"
#include "support/Must.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::Must;
using testing_support::TempDir;

namespace {

constexpr double kOpening = PopupLevelUp::BadgeDelay + PopupLevelUp::ButtonsDelay;

bool LevelUpOpen() {
  return UIStation::IsPopupOpen(eUI::LevelUp);
}

PopupLevelUp& Popup() {
  return Must(dynamic_cast<PopupLevelUp*>(UIStation::Instance().Collection().at(eUI::LevelUp)),
              "the level-up popup");
}

bool Shown(const engine::Component* part) {
  return Must(part, "a part of the popup").GetNode().ActiveInHierarchy();
}

void TapUi(Harness& h, const engine::Component* part) {
  h.Tap(engine::RequireRectTransform(Must(part, "a part of the popup").GetNode())
            .ScreenRect()
            .Center());
}

BigFloat Money() {
  return ValueSystem::Instance().Money();
}

// The money of the record in storage now: what a kill at this moment leaves.
BigFloat StoredMoney(BoardGame& g) {
  const PlayerData stored = ReadSaveText(g.Stored(), g.H().Clock().Now());
  return Must(stored.SceneDatas.Find(1), "the stage's record").Money;
}

// A board at `level`, one experience short of the next: merging the two level-1 hamsters on
// places 0 and 1 (into a kind already owned, so no other popup comes) fills it.
struct LevelUpGame {
  BoardGame g;
  BigFloat before;
  explicit LevelUpGame(int level, BoardGame::Options o = {}) : g(Save(level), std::move(o)) {
    ValueSystem::Instance().SetExp(ResourceStation::Table<ExpTable>().Exp(std::to_string(level)) -
                                   1);
    before = Money();
  }
  static BoardSave Save(int level) {
    BoardSave save;
    save.level = level;
    save.money = "5000";
    save.Hamster(0, "Hamster1_1").Hamster(1, "Hamster1_1").Hamster(2, "Hamster1_1");
    save.Hamster(3, "Hamster1_1");
    save.have = {"Hamster1_2"};
    return save;
  }
  // Merges the pair on `from` and `to` and waits for the popup to open.
  void Merge(int from = 0, int to = 1) {
    g.H().DragWorld(g.WorldOf(from), g.WorldOf(to));
    ASSERT_TRUE(g.H().RunUntil(LevelUpOpen, 120));
  }
  BigFloat Paid() const { return Money() - before; }
  // Merges, waits for the buttons and taps the advert's (in a developer's tree the reward comes
  // at once); the level's own reward.
  BigFloat TakeTheAdvert() {
    Merge();
    const BigFloat reward = Paid();
    g.H().RunSeconds(kOpening + 0.1);
    TapUi(g.H(), Popup().ButtonAds3X);
    return reward;
  }
};

struct BadgeCase {
  const char* name;
  int from;
  const char* state;
  const char* picture;
};

class LevelUpBadge : public testing::TestWithParam<BadgeCase> {};

}  // namespace

// The reward is paid as the level is reached, once; the popup then opens once with the level, the
// amount and the badge of the level's tier. While the banner and the badge play in, the buttons
// are hidden and the back key does nothing; the close button then closes it and it leaves the line.
TEST_P(LevelUpBadge, ALevelUpOpensItsPopupOnceWithItsTiersBadgeAndPaysOnce) {
  const BadgeCase& c = GetParam();
  LevelUpGame game(c.from);
  Harness& h = game.g.H();
  game.Merge();
  EXPECT_EQ(ValueSystem::Instance().Level(), c.from + 1);
  const BigFloat reward = game.Paid();
  EXPECT_GT(reward, BigFloat(0));
  PopupLevelUp& popup = Popup();
  EXPECT_EQ(popup.Level, c.from + 1);
  EXPECT_EQ(Must(popup.TextLevel).Text(), std::to_string(c.from + 1));
  EXPECT_EQ(Must(popup.TextAddMoney).Text(),
            fmt::format("<sprite=0>{}", Common::BigNumberString(reward)));
  EXPECT_TRUE(popup.IsPlaying);
  EXPECT_FALSE(Shown(popup.ButtonX));
  EXPECT_FALSE(Shown(popup.ButtonAds3X));
  h.Back();
  EXPECT_TRUE(LevelUpOpen()) << "the back key waits for the opening";

  h.RunSeconds(kOpening + 0.1);
  EXPECT_FALSE(popup.IsPlaying);
  EXPECT_EQ(Must(popup.AnimatorLVObejct).CurrentState(), c.state);
  const engine::UiImage& badge =
      Must(popup.AnimatorLVObejct->GetNode().GetComponent<engine::UiImage>());
  EXPECT_THAT(Must(badge.GetSprite().get(), "the badge's picture").name,
              testing::HasSubstr(c.picture));
  EXPECT_TRUE(Shown(popup.ButtonX));
  EXPECT_TRUE(Shown(popup.ButtonAds3X));
  EXPECT_TRUE(Must(popup.ParticleStar).ActiveInHierarchy()) << "the stars behind the badge";
  EXPECT_EQ(game.Paid(), reward) << "the level's reward was paid once";

  TapUi(h, popup.ButtonX);
  EXPECT_FALSE(LevelUpOpen());
  EXPECT_FALSE(UIStation::Instance().LineUp().IsLiningUp(eUI::LevelUp));
  h.RunSeconds(1);
  EXPECT_FALSE(LevelUpOpen()) << "shown once";
  EXPECT_EQ(game.Paid(), reward);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelUpBadge,
                         testing::Values(BadgeCase{"Level2", 1, "2_show", "LevelUp_Badge_Leaf"},
                                         BadgeCase{"Level10", 9, "2_show", "LevelUp_Badge_Leaf"},
                                         BadgeCase{"Level11", 10, "1_show", "LevelUp_Badge_Star"},
                                         BadgeCase{"Level12", 11, "1_show", "LevelUp_Badge_Star"},
                                         BadgeCase{"Level13", 12, "3_show", "LevelUp_Badge_Crown"}),
                         testing_support::CaseName{});

// The advert's button (in a developer's tree the reward comes at once): the reward is paid a
// second time and is in storage at once; the amount counts up to double and the popup closes by
// itself a second later. A second tap pays nothing and the button is gone.
TEST(LevelUpPopup, TheAdvertPaysTheRewardOnceMoreStoredAtOnce) {
  LevelUpGame game(3);
  Harness& h = game.g.H();
  const BigFloat reward = game.TakeTheAdvert();
  PopupLevelUp& popup = Popup();
  EXPECT_EQ(game.Paid(), reward * BigFloat(2));
  EXPECT_EQ(StoredMoney(game.g), game.before + reward * BigFloat(2))
      << "in storage before any other save";
  EXPECT_TRUE(popup.IsAdsPaid(4));
  EXPECT_FALSE(Shown(popup.ButtonAds3X));
  TapUi(h, popup.ButtonAds3X);  // where the button was
  popup.Ads3X();                // and the button's own action, had a tap got through
  EXPECT_EQ(game.Paid(), reward * BigFloat(2));

  h.RunSeconds(PopupLevelUp::CountUpDelay + PopupLevelUp::TotalTweenTime + 0.1);
  EXPECT_EQ(Must(popup.TextAddMoney).Text(),
            fmt::format("<sprite=0>{}", Common::BigNumberString(reward * BigFloat(2))));
  EXPECT_EQ(Must(popup.AnimatorLVObejct).CurrentState(), PopupLevelUp::State_X3);
  EXPECT_TRUE(LevelUpOpen());
  h.RunSeconds(PopupLevelUp::CloseAfterCountUp);
  EXPECT_FALSE(LevelUpOpen()) << "it closes by itself";
  EXPECT_FALSE(UIStation::Instance().LineUp().IsLiningUp(eUI::LevelUp));
  EXPECT_EQ(game.Paid(), reward * BigFloat(2));
}

// The count-up's steps: a tenth of the difference, rounded, or 1 below ten; a small reward
// stops on its double instead of counting past it.
TEST(LevelUpPopup, TheCountUpStepsToTheDoubleWithoutPassingIt) {
  struct Step {
    int reward;
    std::vector<std::string> shown;
  };
  for (const Step& s :
       {Step{1000,
             {"1100", "1200", "1300", "1400", "1500", "1600", "1700", "1800", "1900", "2000"}},
        Step{5, {"6", "7", "8", "9", "10"}}}) {
    SCOPED_TRACE(s.reward);
    BoardGame g(BoardSave{});
    UIStation::Instance().AddToLine(eUI::LevelUp, {std::any(2), std::any(BigFloat(s.reward))});
    ASSERT_TRUE(g.H().RunUntil(LevelUpOpen, 120));
    g.H().RunSeconds(kOpening + 0.1);
    PopupLevelUp& popup = Popup();
    TapUi(g.H(), popup.ButtonAds3X);
    std::vector<std::string> shown;
    std::string last = Must(popup.TextAddMoney).Text();
    for (int frame = 0; frame < 60; ++frame) {
      g.H().RunFrames(1);
      const std::string now = Must(popup.TextAddMoney).Text();
      if (now != last) shown.push_back(now.substr(std::string("<sprite=0>").size()));
      last = now;
    }
    EXPECT_EQ(shown, s.shown);
  }
}

// A kill right after the advert's reward: the game started again from the data folder as it
// was that moment has the money.
TEST(LevelUpPopup, AKillRightAfterTheAdvertsRewardKeepsIt) {
  TempDir killed;
  std::string money;
  {
    LevelUpGame game(3);
    game.TakeTheAdvert();
    money = Money().ToString();
    std::filesystem::copy(game.g.H().DataDir(), killed.path,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
  HarnessOptions o;
  o.dataDir = killed.path.string();
  o.dev = true;
  Harness h(o);
  ASSERT_TRUE(h.RunUntil([] {
    return GameSystem::HasInstance() && GameSystem::Instance().Started() &&
           PlaceGroup::Instance().Initializing().IsDone();
  }));
  EXPECT_EQ(Money().ToString(), money);
  EXPECT_EQ(ValueSystem::Instance().Level(), 4);
}

// With a real advert: closed early it pays nothing and the popup waits as it was; watched to the
// reward it pays once, one frame after it closes.
TEST(LevelUpPopup, AnAdvertClosedEarlyPaysNothing) {
  BoardGame::Options o;
  o.adFill = "now";
  LevelUpGame game(3, o);
  Harness& h = game.g.H();
  ASSERT_TRUE(h.RunUntil([] { return AdsSystem::Instance().AdsReward != nullptr; }, 600));
  game.Merge();
  const BigFloat reward = game.Paid();
  h.RunSeconds(kOpening + 0.1);
  PopupLevelUp& popup = Popup();

  TapUi(h, popup.ButtonAds3X);
  ASSERT_TRUE(h.RunUntil([] { return HouseAdvert::AnyOnScreen(); }, 600));
  h.RunSeconds(3);
  h.Back();  // the advert takes the key and closes early
  h.RunSeconds(0.5);
  EXPECT_FALSE(HouseAdvert::AnyOnScreen());
  EXPECT_EQ(game.Paid(), reward);
  EXPECT_TRUE(LevelUpOpen());
  EXPECT_TRUE(Shown(popup.ButtonAds3X)) << "it may be tried again";

  TapUi(h, popup.ButtonAds3X);
  ASSERT_TRUE(h.RunUntil([] { return HouseAdvert::AnyOnScreen(); }, 600));
  h.RunSeconds(16);
  h.Back();
  h.RunFrames(2);
  EXPECT_EQ(game.Paid(), reward * BigFloat(2));
  h.RunSeconds(3);
  EXPECT_FALSE(LevelUpOpen());
  EXPECT_EQ(game.Paid(), reward * BigFloat(2));
}

// Closed with the back key after the count-up, the popup's own closing a second later must not
// close the next level-up's popup; and the line showing a level-up again while it is open (as it
// does when another member leaves it) neither starts it over nor offers its advert again.
TEST(LevelUpPopup, NeitherALateSelfCloseNorAShowingAgainTouchesTheNextOrPaysTwice) {
  LevelUpGame game(3);
  Harness& h = game.g.H();
  const BigFloat reward4 = game.TakeTheAdvert();
  PopupLevelUp& popup = Popup();
  ASSERT_EQ(game.Paid(), reward4 * BigFloat(2));

  // Shown again by the line while open: it carries on counting, and no advert is offered.
  UIStation::Instance().LineUp().RemoveAction(eUI::Option);
  h.RunFrames(1);
  EXPECT_TRUE(LevelUpOpen());
  EXPECT_FALSE(popup.IsPlaying);
  EXPECT_FALSE(Shown(popup.ButtonAds3X));
  popup.Ads3X();
  EXPECT_EQ(game.Paid(), reward4 * BigFloat(2));

  h.RunSeconds(PopupLevelUp::CountUpDelay + PopupLevelUp::TotalTweenTime + 0.2);
  ASSERT_TRUE(LevelUpOpen()) << "counted up, it waits a second before it closes itself";
  h.Back();
  ASSERT_FALSE(LevelUpOpen());
  // The next level comes at once; its popup opens before the first one's timer would have run.
  ValueSystem::Instance().SetExp(ResourceStation::Table<ExpTable>().Exp("4") - 1);
  game.Merge(2, 3);
  EXPECT_EQ(popup.Level, 5);
  h.RunSeconds(PopupLevelUp::CloseAfterCountUp + 0.5);
  EXPECT_TRUE(LevelUpOpen()) << "the level-5 popup stays";
  EXPECT_TRUE(UIStation::Instance().LineUp().IsLiningUp(eUI::LevelUp));
  EXPECT_TRUE(Shown(popup.ButtonAds3X)) << "a new level's advert";
}
