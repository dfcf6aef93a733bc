// Money, prices, experience and level as the player meets them, on the real tables.
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "support/Harness.h"

using namespace game;
using testing_support::Harness;

namespace {

// A fresh game, started and in the game scene.
struct Game {
  Harness h;
  Game() {
    EXPECT_TRUE(h.Booted()) << h.BootError();
    EXPECT_TRUE(
        h.RunUntil([] { return GameSystem::HasInstance() && GameSystem::Instance().Started(); }));
  }
  std::string Slot() { return h.Prefs().GetString("GameSave1", ""); }
};

// Every shown-money value, with the game time it was shown at.
struct ShownMoney {
  struct Step {
    double at;
    std::string value;
  };
  std::vector<Step> steps;
  void OnShowMoneyChange(const BigFloat& v) {
    steps.push_back({engine::Engine::Current().GetTime().TimeSeconds(), v.ToString()});
  }
};

struct MoneySeen {
  std::vector<std::string> values;
  void OnMoneyChange(const BigFloat& v) { values.push_back(v.ToString()); }
};

BigFloat Money(const char* text) {
  return BigFloat::Parse(text);
}

}  // namespace

TEST(Economy, ANewPlayerStartsWithTwoThousandAtLevelOne) {
  Game g;
  ValueSystem& v = ValueSystem::Instance();
  EXPECT_EQ(v.Money().ToString(), "2000");
  EXPECT_EQ(v.ShowMoney().ToString(), "2000");
  EXPECT_EQ(v.Level(), 1);
  EXPECT_EQ(v.Exp(), 0);
  EXPECT_EQ(v.MoneyPer().ToString(), "0");
}

TEST(Economy, TheShownMoneyCountsUpToTheExactAmount) {
  const struct {
    const char* add;
    std::vector<std::string> shown;  // every value the counter shows, in order
  } cases[] = {
      {"5", {"2001", "2002", "2003", "2004", "2005", "2005"}},
      {"1000",
       {"2100", "2200", "2300", "2400", "2500", "2600", "2700", "2800", "2900", "3000", "3000"}},
      // 15 / 10 rounds up to steps of 2: ten of them overshoot, the last write is exact.
      {"15",
       {"2002", "2004", "2006", "2008", "2010", "2012", "2014", "2016", "2018", "2020", "2015"}},
  };
  for (const auto& c : cases) {
    Game g;
    ShownMoney shown;
    ValueSystem::Instance().RegisterShowMoney(&shown);
    ValueSystem::Instance().AddMoney(Money(c.add));
    g.h.RunSeconds(0.5);
    std::vector<std::string> values;
    for (const auto& s : shown.steps) values.push_back(s.value);
    EXPECT_EQ(values, c.shown) << "adding " << c.add;
    // Each step waits 0.025 s: it shows in the first frame after that (every second frame at
    // 60 frames a second).
    for (std::size_t i = 1; i < shown.steps.size(); ++i) {
      const double gap = shown.steps[i].at - shown.steps[i - 1].at;
      EXPECT_GE(gap, 0.025 - 1e-6) << "adding " << c.add << ", step " << i;
      EXPECT_LE(gap, 0.025 + 1.0 / 60 + 1e-6) << "adding " << c.add << ", step " << i;
    }
    EXPECT_FALSE(ValueSystem::Instance().IsCountingUp());
    ValueSystem::Instance().UnRegisterShowMoney(&shown);
  }
}

TEST(Economy, ANewGainTakesOverARunningCountUp) {
  Game g;
  ShownMoney shown;
  ValueSystem& v = ValueSystem::Instance();
  v.RegisterShowMoney(&shown);
  v.AddMoney(Money("1000"));
  g.h.RunFrames(3);
  v.AddMoney(Money("1000"));
  g.h.RunSeconds(0.6);
  EXPECT_EQ(shown.steps.back().value, "4000");
  // The second count-up starts from where the first one stood and never goes back down.
  for (std::size_t i = 1; i + 1 < shown.steps.size(); ++i)
    EXPECT_LE(BigFloat::Parse(shown.steps[i - 1].value), BigFloat::Parse(shown.steps[i].value));
  v.UnRegisterShowMoney(&shown);
}

TEST(Economy, SpendingDuringACountUpShowsTheNewAmountAndKeepsIt) {
  const struct {
    const char* spend;
    const char* left;
  } cases[] = {{"1000000", "0"}, {"500", "2500"}};
  for (const auto& c : cases) {
    Game g;
    ShownMoney shown;
    ValueSystem& v = ValueSystem::Instance();
    v.RegisterShowMoney(&shown);
    v.AddMoney(Money("1000"));
    g.h.RunFrames(5);  // a few steps of the count-up have shown
    ASSERT_TRUE(v.IsCountingUp());
    shown.steps.clear();
    v.MinusMoney(Money(c.spend));
    g.h.RunSeconds(0.5);
    std::vector<std::string> values;
    for (const auto& s : shown.steps) values.push_back(s.value);
    EXPECT_EQ(values, std::vector<std::string>{c.left}) << "spending " << c.spend;
    EXPECT_EQ(v.ShowMoney().ToString(), c.left);
    EXPECT_EQ(v.Money().ToString(), c.left);
    EXPECT_FALSE(v.IsCountingUp());
    v.UnRegisterShowMoney(&shown);
  }
}

TEST(Economy, SpendingMoreThanThereIsLeavesNothing) {
  Game g;
  MoneySeen money;
  ShownMoney shown;
  ValueSystem& v = ValueSystem::Instance();
  v.RegisterMoney(&money);
  v.RegisterShowMoney(&shown);
  v.MinusMoney(Money("5000"));
  EXPECT_EQ(v.Money().ToString(), "0");
  EXPECT_EQ(money.values, (std::vector<std::string>{"-3000", "0"}));
  ASSERT_EQ(shown.steps.size(), 1u);
  EXPECT_EQ(shown.steps[0].value, "0");
  EXPECT_EQ(PlayerDataSystem::Instance().GetMoney().ToString(), "0");
  v.UnRegisterMoney(&money);
  v.UnRegisterShowMoney(&shown);
}

TEST(Economy, ExperienceRaisesTheLevelOnceAndPaysTheReward) {
  Game g;
  ValueSystem& v = ValueSystem::Instance();
  // Level 1 needs 9; 9 + 41 is two levels' worth, but one call gains one level.
  v.AddExp(50);
  EXPECT_EQ(v.Level(), 2);
  EXPECT_EQ(v.Exp(), 41);
  g.h.RunSeconds(0.5);
  // The reward of level 2: ten laps of the level-2 kind (profit 12).
  EXPECT_EQ(v.Money().ToString(), "2120");
  EXPECT_EQ(PlayerDataSystem::Instance().GetLevel(), 2);
  v.AddExp(0);
  EXPECT_EQ(v.Level(), 3);
  EXPECT_EQ(v.Exp(), 0);
}

TEST(Economy, RewardsAboveTheTutorialLevelsFollowTheBestHamster) {
  Game g;
  ValueSystem& v = ValueSystem::Instance();
  EXPECT_EQ(v.GetProfit(1).ToString(), "50");       // 10 x profit 5
  EXPECT_EQ(v.GetProfit(12).ToString(), "613000");  // 10 x profit 61300, the last
  // Best kind level 10: the shop price of the level-6 kind (125000) + 100000 x 13 + 200000.
  PlayerDataSystem::Instance().SetMaxHamster("Hamster1_10");
  EXPECT_EQ(v.GetProfit(13).ToString(), "1625000");
  // A best kind of level 3 counts as level 1 (max(3 - 4, 1)): 300 + 1500000.
  PlayerDataSystem::Instance().SetMaxHamster("Hamster1_3");
  EXPECT_EQ(v.GetProfit(13).ToString(), "1500300");
}

TEST(Economy, TheExperienceBarMovesAfterItsDelay) {
  Game g;
  ValueSystem& v = ValueSystem::Instance();
  v.AddExp(3);
  g.h.RunSeconds(0.4);
  EXPECT_EQ(v.ShowExp(), 0.f);
  g.h.RunSeconds(0.15);
  EXPECT_GT(v.ShowExp(), 0.f);
  EXPECT_LT(v.ShowExp(), 3.f);
  g.h.RunSeconds(0.3);
  EXPECT_EQ(v.ShowExp(), 3.f);
}

TEST(Economy, PricesRiseWithEachPurchase) {
  Game g;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  auto price = [&](const char* id) { return data.GetNewCost(id).ToString(); };
  EXPECT_EQ(price("Hamster1_1"), "300");  // the row's cost the first time
  data.AddHamsterBuyStateTimes("Hamster1_1");
  EXPECT_EQ(price("Hamster1_1"), "321");  // x 1.07 for a level-1 kind
  for (int i = 0; i < 4; ++i) data.AddHamsterBuyStateTimes("Hamster1_1");
  EXPECT_EQ(price("Hamster1_1"), "421");  // 300 x 1.402552 = 420.77
  data.AddHamsterBuyStateTimes("Hamster1_2");
  EXPECT_EQ(price("Hamster1_2"), "1163");  // 990 x 1.175 = 1163.25 for any other kind
  EXPECT_EQ(price("Nobody"), "0");
}

TEST(Economy, ThePowerIsRoundedToSevenDigitsAndKeepsGrowingPastFloatRange) {
  // The five-purchase example: 1.07^5 in single precision is 1.40255213, rounded to 1.402552.
  EXPECT_EQ(PlayerDataSystem::CostGrowth(1.07f, 5).ToString(), "1.402552");
  EXPECT_EQ((BigFloat(1000) * PlayerDataSystem::CostGrowth(1.07f, 5)).Round().ToString(), "1403");
  EXPECT_EQ(PlayerDataSystem::CostGrowth(1.07f, 0).ToString(), "1");
  EXPECT_EQ(PlayerDataSystem::CostGrowth(1.175f, 2).ToString(), "1.380625");
  // 1.07^1311 still fits a float, 1.07^1312 does not: prices go on rising, never wrap.
  BigFloat last = PlayerDataSystem::CostGrowth(1.07f, 1305);
  for (int n = 1306; n <= 1320; ++n) {
    BigFloat next = PlayerDataSystem::CostGrowth(1.07f, n);
    EXPECT_GT(next, last) << n;
    last = next;
  }
  EXPECT_GT(PlayerDataSystem::CostGrowth(1.175f, 2000), PlayerDataSystem::CostGrowth(1.175f, 600));
  EXPECT_EQ(PlayerDataSystem::CostGrowth(1.07f, -3).ToString(), "1");  // a damaged count
}

TEST(Economy, CountersFromAnEditedSaveStopAtTheEndOfTheirRange) {
  Game g;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  constexpr int kMax = std::numeric_limits<int>::max();
  data.GetHamsterBuyState("Hamster1_1").MoneyTimes = kMax;
  data.AddHamsterBuyStateTimes("Hamster1_1");
  EXPECT_EQ(data.GetHamsterBuyState("Hamster1_1").MoneyTimes, kMax);

  ValueSystem& v = ValueSystem::Instance();
  v.SetExp(kMax - 2);
  v.AddExp(5);
  EXPECT_EQ(v.Level(), 2);
  EXPECT_EQ(v.Exp(), kMax - 9);  // held at the end, less the 9 that level 1 needs
}

TEST(Economy, ShopRowsOpenOnceTheirKindHasBeenOwned) {
  Game g;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  EXPECT_FALSE(data.IsLockHamsterBuy("Hamster1_1"));  // "None"
  EXPECT_TRUE(data.IsLockHamsterBuy("Hamster1_27"));  // "Lock"
  EXPECT_TRUE(data.IsLockHamsterBuy("Hamster1_2"));   // opened by Hamster1_5
  data.AddHamsterHave("Hamster1_5");
  EXPECT_FALSE(data.IsLockHamsterBuy("Hamster1_2"));
}

TEST(Economy, OnlyTheSavingOperationsWriteTheStore) {
  Game g;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  const std::string before = g.Slot();
  ValueSystem::Instance().AddMoney(Money("500"));
  data.AddHamsterHave("Hamster1_2");
  data.SetMaxHamster("Hamster1_2");
  EXPECT_EQ(data.GetHamsterBuyState("Hamster1_3").MoneyTimes, 0);  // made on first question
  data.SetPlaceStateForHamster(0, "Hamster1_2", false, false);
  g.h.RunSeconds(0.5);
  EXPECT_EQ(g.Slot(), before);

  data.AddHamsterBuyStateTimes("Hamster1_3");
  ASSERT_NE(g.Slot(), before);
  const std::string text = g.Slot();
  EXPECT_NE(text.find(R"("Money":"2500")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Hamster1_3":{"MoneyTimes":1,"HaveDiscount":false})"), std::string::npos);
  EXPECT_NE(text.find(R"("0":{"HamsterID":"Hamster1_2","BoxType":0,"IsRun":false)"),
            std::string::npos);
}

TEST(Economy, APlaceTakenByABoxForgetsItsRunner) {
  Game g;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  data.SetPlaceStataRun(2, "Hamster1_4", {{3.f, 1.f}, {0, 0, 90}, eRunState::StraightUp}, false);
  EXPECT_TRUE(data.GetPlaceState(2).IsRun);
  data.SetPlaceStateForBox(2, eBoxType::Common, "Hamster1_2", false);
  const PlaceSaveState& p = data.GetPlaceState(2);
  EXPECT_FALSE(p.IsRun);
  EXPECT_EQ(p.BoxType, eBoxType::Common);
  EXPECT_EQ(p.HamsterID, "Hamster1_2");
  EXPECT_EQ(p.HamsterRunSaveState.Pos.x, 0.f);
  EXPECT_EQ(p.HamsterRunSaveState.State, eRunState::None);
  // A hamster put back keeps the runner position it had.
  data.SetPlaceStataRun(2, "Hamster1_4", {{3.f, 1.f}, {0, 0, 90}, eRunState::StraightUp}, false);
  data.SetPlaceStateForHamster(2, "Hamster1_4", false, false);
  EXPECT_EQ(data.GetPlaceState(2).HamsterRunSaveState.Pos.x, 3.f);
  data.SetPlaceStateEmpty(2, false);
  EXPECT_EQ(data.GetPlaceState(2).HamsterID, "");
  // The level-1 board read its four entries at start-up; writing place 2 adds no other.
  EXPECT_EQ(data.GetPlaceStateCount(), 4);
}

TEST(Economy, DecorationObserversHearTheLastRegisteredFirst) {
  Game g;
  struct Seen {
    std::vector<int>* calls;
    int id;
    Seen(std::vector<int>* c, int i) : calls(c), id(i) {}
    void OnChange() { calls->push_back(id); }
  };
  std::vector<int> calls;
  Seen first(&calls, 1), second(&calls, 2);
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  data.Register(&first);
  data.Register(&second);
  data.AddFeatureDeco(eFeatureDeco::Wheel);
  data.AddFeatureDeco(eFeatureDeco::Food);
  EXPECT_EQ(calls, (std::vector<int>{2, 1, 2, 1}));
  EXPECT_EQ(int(data.FeatureDeco()), 2 | 8);
  EXPECT_NE(g.Slot().find(R"("FeatureDeco":10)"), std::string::npos);  // saved at once
  data.UnRegister(&first);
  data.UnRegister(&second);
}

TEST(Economy, QuittingWhileTheFiguresStillMoveIsClean) {
  engine::LogCapture log;  // outlives the game and its shutdown
  {
    // The count-up, the level-up timers and the bar's animation are all in flight at the quit.
    Game g;
    ValueSystem::Instance().AddMoney(BigFloat(5000));
    ValueSystem::Instance().AddExp(9);
    g.h.RunFrames(2);
    ASSERT_TRUE(ValueSystem::Instance().IsCountingUp());
  }
  for (const auto& r : log.Records()) EXPECT_NE(r.level, engine::LogLevel::Error) << r.message;
}
