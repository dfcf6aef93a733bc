// The bonus runner as a player meets it: the spawner sends it onto the track, taps pay the best
// kind's profit x 8 (x 2 under the speed boost) x 1.0 to 1.5, five paid taps end a visit and
// the count carries across visits, some visits offer the profit boost instead, it stays ten
// seconds and comes back where it left, and it takes no tap while a hamster is dragged.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "game/assets/PoolSystem.h"
#include "game/bonus/BonusObject.h"
#include "game/bonus/PopupAdsProfit5X.h"
#include "game/boosts/CoolDownObservers.h"
#include "game/boosts/Profit5XSystem.h"
#include "game/boosts/SpeedUpSystem.h"
#include "game/boxes/HamsterCloner.h"
#include "game/services/HouseAdvert.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/ui/DragLock.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/CaseName.h"
#include "support/Controls.h"
#include "support/Must.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Harness;
using testing_support::Must;

namespace {

BonusObject* FindBonus() {
  BonusObject* found = nullptr;
  engine::Engine::Current().Scenes().Visit([&](engine::Node& n) {
    if (!found) found = n.GetComponent<BonusObject>();
  });
  return found;
}

// A game whose best kind is `best`, its spawner parked so only the test sends the runner.
BoardSave BestIs(const std::string& best) {
  BoardSave save;
  save.Hamster(0, best);
  save.maxHamster = best;
  save.money = "0";
  return save;
}

engine::ScriptedRandom& Script(BoardGame& g) {
  return g.H().ScriptRandom(5);
}

// The spawner's Bonus outcome, as its cycle brings it; the runner on the track once it is.
BonusObject& SendBonus(BoardGame& g) {
  HamsterCloner::Instance().SetState(eClonerState::Bonus);
  EXPECT_TRUE(g.H().RunUntil(
      [] {
        BonusObject* b = FindBonus();
        return b && b->IsVisiting();
      },
      60));
  HamsterCloner::Instance().SetState(eClonerState::Tutorial);  // no second visit meanwhile
  return Must(FindBonus(), "the bonus runner");
}

// A tap on the runner where it is; the visit's value and the multiplier come from the script.
void TapBonus(BoardGame& g, BonusObject& bonus) {
  g.H().TapWorld(bonus.GetNode().Position().xy());
}

void TapPaying(BoardGame& g, BonusObject& bonus, engine::ScriptedRandom& random, int multiple) {
  random.QueueFloat(0.9f);  // a visit that pays coins (drawn at its first tap only)
  random.QueueInt(multiple);
  TapBonus(g, bonus);
}

BigFloat Money() {
  return ValueSystem::Instance().Money();
}

struct PayCase {
  const char* name;
  const char* best;  // the best kind reached, its table Profit in the comment
  bool speedUp;
  bool decoratedAndProfit5X;  // every decoration owned and the profit boost running
  int multiple;               // index into 1.0 ... 1.5
  int pay;
};

class BonusPayOf : public testing::TestWithParam<PayCase> {};

}  // namespace

// One tap's pay, by the real table: no factor of the decorations, the full track or the
// profit boost; the nearest whole number.
TEST_P(BonusPayOf, ATapPaysTheBestKindsProfitTimesEightTimesTheDraw) {
  const PayCase& c = GetParam();
  BoardSave save = BestIs(c.best);
  BoardGame g(save);
  engine::ScriptedRandom& random = Script(g);
  if (c.speedUp) {
    GameSystem::SpeedUpSystem().AdsCDCallBack();
    ASSERT_TRUE(g.H().RunUntil([] { return Boosts::IsCD(eCoolDownType::SpeedUpSystem); }, 60));
    g.H().RunSeconds(2);  // the speed-up flourish has closed
  }
  if (c.decoratedAndProfit5X) {
    PlayerDataSystem::Instance().SetFeatureDeco(eFeatureDeco(63));
    GameSystem::Profit5XSystem().AdsCDCallBack();
    ASSERT_TRUE(g.H().RunUntil([] { return Boosts::IsCD(eCoolDownType::Profit5XSystem); }, 60));
  }
  BonusObject& bonus = SendBonus(g);
  const BigFloat before = Money();
  TapPaying(g, bonus, random, c.multiple);
  EXPECT_EQ(Money() - before, BigFloat(c.pay));
  EXPECT_EQ(bonus.TouchTimes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bonus, BonusPayOf,
    // Profits: Hamster1_1 5, Hamster1_2 12, Hamster1_5 144.
    testing::Values(PayCase{"first_kind_x1_0", "Hamster1_1", false, false, 0, 40},
                    PayCase{"first_kind_x1_5", "Hamster1_1", false, false, 5, 60},
                    PayCase{"second_kind_x1_3_rounded_up", "Hamster1_2", false, false, 3, 125},
                    PayCase{"second_kind_speed_x1_3", "Hamster1_2", true, false, 3, 250},
                    PayCase{"first_kind_speed_x1_5", "Hamster1_1", true, false, 5, 120},
                    PayCase{"fifth_kind_x1_1_rounded_down", "Hamster1_5", false, false, 1, 1267},
                    PayCase{"decorations_and_profit_boost_add_nothing", "Hamster1_5", false, true,
                            0, 1152}),
    testing_support::CaseName{});

// Taps are counted across visits until the fifth paid one, which ends its visit at once.
TEST(Bonus, FivePaidTapsAcrossTwoVisitsEndTheSecondVisit) {
  BoardGame g(BestIs("Hamster1_1"));
  engine::ScriptedRandom& random = Script(g);
  BonusObject& bonus = SendBonus(g);
  for (int i = 0; i < 3; ++i) {
    TapPaying(g, bonus, random, 0);
    g.H().RunFrames(2);
  }
  EXPECT_EQ(Money(), BigFloat(3 * 40));
  EXPECT_EQ(bonus.TouchTimes, 3);
  ASSERT_TRUE(bonus.IsVisiting());
  // The stay runs out with two taps to go.
  g.H().RunSeconds(BonusObject::StayTime);
  EXPECT_FALSE(bonus.IsVisiting()) << "gone after ten seconds";
  EXPECT_FALSE(bonus.GetNode().ActiveSelf()) << "back in the pool";
  EXPECT_EQ(bonus.TouchTimes, 3) << "the count carries over";

  BonusObject& again = SendBonus(g);
  EXPECT_EQ(&again, &bonus) << "the pool hands out the same runner";
  TapPaying(g, again, random, 0);
  g.H().RunFrames(2);
  EXPECT_TRUE(again.IsVisiting());
  TapPaying(g, again, random, 0);
  g.H().RunFrames(2);
  EXPECT_FALSE(again.IsVisiting()) << "the fifth paid tap ends the visit";
  EXPECT_EQ(again.TouchTimes, 0) << "and starts the count again";
  EXPECT_EQ(Money(), BigFloat(5 * 40));
  TapBonus(g, again);  // where it stood: nothing there now
  g.H().RunFrames(2);
  EXPECT_EQ(Money(), BigFloat(5 * 40));
}

// A hamster held by the finger: the runner takes no tap.
TEST(Bonus, ATapWhileAHamsterIsDraggedIsIgnored) {
  BoardGame g(BestIs("Hamster1_1"));
  engine::ScriptedRandom& random = Script(g);
  BonusObject& bonus = SendBonus(g);
  Harness& h = g.H();
  h.Down(h.WorldToScreen(g.WorldOf(0)));
  h.Move(h.WorldToScreen(g.WorldOf(0) + engine::Vec2{0.3f, 0.3f}));
  ASSERT_TRUE(DragLock::Instance().IsDragHouse);
  random.QueueFloat(0.9f);
  random.QueueInt(0);
  const engine::Vec2 at = h.WorldToScreen(bonus.GetNode().Position().xy());
  h.Down(at, 1);
  h.Up(at, 1);
  EXPECT_EQ(Money(), BigFloat(0));
  EXPECT_EQ(bonus.TouchTimes, 0);
  h.Up(h.WorldToScreen(g.WorldOf(0)));
  g.Settle(0.5);
  TapPaying(g, bonus, random, 0);
  EXPECT_EQ(Money(), BigFloat(40)) << "let go, it pays again";
}

struct OfferCase {
  const char* name;
  bool watched;
};

class BonusOffer : public testing::TestWithParam<OfferCase> {};

// A visit whose value is below 0.3 offers the profit boost at its first tap and leaves: no coins.
// The advert watched to its reward starts the boost and closes the offer; one closed early
// grants nothing and leaves the offer open.
TEST_P(BonusOffer, ALowDrawOffersTheProfitBoostForAnAdvert) {
  const OfferCase& c = GetParam();
  BoardGame::Options o;
  o.adFill = "now";
  BoardGame g(BestIs("Hamster1_1"), o);
  engine::ScriptedRandom& random = Script(g);
  BonusObject& bonus = SendBonus(g);
  random.QueueFloat(0.2f);
  TapBonus(g, bonus);
  EXPECT_FALSE(bonus.IsVisiting()) << "it leaves at once";
  EXPECT_EQ(Money(), BigFloat(0));
  EXPECT_EQ(bonus.TouchTimes, 0) << "the offer is no paid tap";
  ASSERT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::AdsProfit5X); }, 30));
  auto& popup = Must(
      dynamic_cast<PopupAdsProfit5X*>(UIStation::Instance().Collection().at(eUI::AdsProfit5X)));
  g.H().RunSeconds(0.6);  // scaled in
  testing_support::TapUi(g.H(), popup.ButtonAds);
  ASSERT_TRUE(g.H().RunUntil([] { return HouseAdvert::AnyOnScreen(); }, 60));
  g.H().RunSeconds(c.watched ? 15.2 : 5);
  g.H().Back();
  g.H().RunFrames(3);
  EXPECT_EQ(Boosts::IsCD(eCoolDownType::Profit5XSystem), c.watched);
  EXPECT_EQ(UIStation::IsPopupOpen(eUI::AdsProfit5X), !c.watched);
  EXPECT_EQ(Money(), BigFloat(0));
  if (!c.watched) {
    testing_support::TapUi(g.H(), popup.ButtonClose);
    EXPECT_FALSE(UIStation::IsPopupOpen(eUI::AdsProfit5X));
    EXPECT_FALSE(UIStation::Instance().LineUp().IsLiningUp(eUI::AdsProfit5X)) << "it left the line";
  }
}

INSTANTIATE_TEST_SUITE_P(Bonus, BonusOffer,
                         testing::Values(OfferCase{"watched", true},
                                         OfferCase{"closed_early", false}),
                         testing_support::CaseName{});

// The same low draw while the profit boost runs pays coins at every tap.
TEST(Bonus, ALowDrawPaysCoinsWhileTheProfitBoostRuns) {
  BoardGame g(BestIs("Hamster1_1"));
  engine::ScriptedRandom& random = Script(g);
  GameSystem::Profit5XSystem().AdsCDCallBack();
  ASSERT_TRUE(g.H().RunUntil([] { return Boosts::IsCD(eCoolDownType::Profit5XSystem); }, 60));
  BonusObject& bonus = SendBonus(g);
  random.QueueFloat(0.2f);
  random.QueueInt(0);
  TapBonus(g, bonus);
  g.H().RunFrames(2);
  random.QueueInt(0);
  TapBonus(g, bonus);
  g.H().RunFrames(2);
  EXPECT_EQ(Money(), BigFloat(2 * 40));
  EXPECT_TRUE(bonus.IsVisiting());
  g.H().RunFrames(10);
  EXPECT_FALSE(UIStation::IsPopupOpen(eUI::AdsProfit5X));
}

// Sent away in the upper half circle, it is put at the top of the left straight and, on its
// next visit, runs on down it; it goes at the table's speed, whatever the boosts.
TEST(Bonus, TheRunnerResumesWhereItLeftTheLap) {
  BoardGame g(BestIs("Hamster1_1"));
  BonusObject& bonus = SendBonus(g);
  EXPECT_EQ(bonus.StateContext().GetState(), eBonusObjectState::StraightUp) << "first visit";
  EXPECT_FLOAT_EQ(bonus.BonusObjectSpeed, 1.5f) << "the value table's";
  ASSERT_TRUE(g.H().RunUntil(
      [&] { return bonus.StateContext().GetState() == eBonusObjectState::UpperCircle; }, 600));
  g.H().RunSeconds(0.5);
  ASSERT_EQ(bonus.StateContext().GetState(), eBonusObjectState::UpperCircle);
  EXPECT_FLOAT_EQ(bonus.GetNode().Position().z, BonusObject::FrontZ) << "drawn over the runners";
  const float leftX = bonus.trackPlanner.UpperCircleEndPoint().x;
  bonus.MoveOut();
  EXPECT_EQ(bonus.LastState, eBonusObjectState::UpperCircle);
  EXPECT_NEAR(bonus.GetNode().Position().x, leftX, 1e-4f);
  EXPECT_NEAR(bonus.GetNode().Position().y, TrackPlanner::LINEAR_ECC, 1e-4f);
  g.H().RunSeconds(3);

  BonusObject& again = SendBonus(g);
  g.H().RunFrames(2);
  EXPECT_EQ(again.StateContext().GetState(), eBonusObjectState::StraightDown);
  const engine::Vec3 p = again.GetNode().Position();
  EXPECT_LT(p.x, 0) << "on the left straight";
  EXPECT_LT(p.y, TrackPlanner::LINEAR_ECC) << "going down";
  EXPECT_GT(p.y, TrackPlanner::LINEAR_ECC - 0.5f);
}
