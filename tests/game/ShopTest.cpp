// The shop as a player meets it: opened from its button, its rows as each state shows them,
// buying at rising prices, the advert offers (a discount kept until used, a free hamster, the
// upgrade of a bought one), a full board, adverts closed early, and a kill at any step of a
// purchase or an upgrade.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/board/Hamster.h"
#include "game/board/IPlaceBox.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/boxes/HamsterCloner.h"
#include "game/core/Common.h"
#include "game/hud/CanvasMain.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/services/AdsSystem.h"
#include "game/services/HouseAdvert.h"
#include "game/shop/ElementShop.h"
#include "game/shop/PopupAdsUpgrade.h"
#include "game/shop/PopupShop.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/CaseName.h"
#include "support/Controls.h"
#include "support/FaultInjector.h"
#include "support/Harness.h"
#include "support/KillLoopBooks.h"
#include "support/KilledGame.h"
#include "support/Must.h"
#include "support/Picture.h"
#include "support/ShopPopups.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::AuditStored;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::BuyForTheOffer;
using testing_support::DrawAlways;
using testing_support::FaultInjector;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::KeepAsKilled;
using testing_support::Must;
using testing_support::Picture;
using testing_support::Restart;
using testing_support::Shop;
using testing_support::ShopRow;
using testing_support::Shown;
using testing_support::TapUi;
using testing_support::TempDir;
using testing_support::UpgradeOffer;

namespace {

// Every lesson done and the level-6 milestone reached: the shop button shows.
constexpr eFeatureTip kShopOpen = eFeatureTip(495 | 1024 | 2048 | 4096);
constexpr double kAdvertSeconds = 15;  // the house advert's countdown

// A player who owns the first five kinds, the fifth being the best, with money to spend.
BoardSave FiveKinds(const std::string& money = "100000") {
  BoardSave save;
  save.tips = kShopOpen;
  save.money = money;
  save.Hamster(0, "Hamster1_5");
  save.have = {"Hamster1_1", "Hamster1_2", "Hamster1_3", "Hamster1_4", "Hamster1_5"};
  save.maxHamster = "Hamster1_5";
  return save;
}

bool ShopReady() {
  return UIStation::IsPopupOpen(eUI::Shop) && Shop().RowsReady();
}

// Lines the shop up as its button does and waits until it has scaled in.
void OpenShop(Harness& h) {
  UIStation::Instance().AddToLine(eUI::Shop, {});
  ASSERT_TRUE(h.RunUntil(ShopReady, 600));
  h.RunSeconds(0.6);
}

int HamstersOnBoard(const std::string& id) {
  int n = 0;
  for (Place* p : PlaceGroup::Instance().Places()) {
    if (p->GetHamster() && p->GetHamster()->ID == id) ++n;
    if (p->PendingBuy() == id) ++n;
  }
  return n;
}

// The boxes on the board, as "type:kind" of each.
std::vector<std::string> Boxes() {
  std::vector<std::string> out;
  for (Place* p : PlaceGroup::Instance().Places())
    if (IPlaceBox* box = p->GetBox())
      out.push_back(fmt::format("{}:{}", int(box->GetBoxType()), box->HamsterID()));
  return out;
}

const HamsterBuyState* BuyState(const PlayerData& data, const std::string& id) {
  return Must(data.SceneDatas.Find(1), "the stage's record").HamsterBuyStates.Find(id);
}
int BuyCount(const PlayerData& data, const std::string& id) {
  const HamsterBuyState* state = BuyState(data, id);
  return state ? state->MoneyTimes : 0;
}
bool DiscountWaits(const PlayerData& data, const std::string& id) {
  const HamsterBuyState* state = BuyState(data, id);
  return state && state->HaveDiscount;
}

std::string Money() {
  return ValueSystem::Instance().Money().ToString();
}

// The row the top hamster (Hamster1_5) opened: a purchase there may be offered the upgrade.
constexpr const char* kOfferRow = "Hamster1_2";

// The purchase takes the first free place (1), the upgrade's box the third (3): the box never
// lands where the bought hamster stood, so a place left holding it would show.
const std::vector<int> kBuyOn1BoxOn3 = {0, 2};

}  // namespace

// The shop button opens the shop through the popup line, with one row per kind of the shop table
// in its order; the first opening marks the shop's hint done, in storage at once.
TEST(Shop, OpensFromItsButtonWithARowPerKind) {
  BoardGame g(FiveKinds());
  CanvasBottom& bottom = Must(CanvasMain::Instance().Bottom);
  ASSERT_TRUE(Shown(bottom.ButtonShop));
  EXPECT_FALSE(TutorialSystem::Instance().HadTip(eFeatureTip::OpenShop));
  TapUi(g.H(), bottom.ButtonShop);
  ASSERT_TRUE(g.H().RunUntil(ShopReady, 600));
  EXPECT_TRUE(UIStation::Instance().LineUp().IsLiningUp(eUI::Shop));
  ASSERT_EQ(Shop().ElementShops.size(), 27u);
  EXPECT_EQ(Shop().ElementShops.front()->ID, "Hamster1_1");
  EXPECT_EQ(Shop().ElementShops.back()->ID, "Hamster1_27");
  EXPECT_EQ(Must(Shop().TextMoney).Text(),
            fmt::format("<sprite=0> {}", Common::BigNumberString(BigFloat(100000))));
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(eFeatureTip::OpenShop));
  EXPECT_NE(
      int(ReadSaveText(g.Stored(), g.H().Clock().Now()).FeatureTip) & int(eFeatureTip::OpenShop), 0)
      << "stored at once";

  // Closed, it leaves the line; opened again it reuses its rows.
  g.H().RunSeconds(0.6);
  TapUi(g.H(), Shop().ButtonX);
  EXPECT_FALSE(UIStation::IsPopupOpen(eUI::Shop));
  EXPECT_FALSE(UIStation::Instance().LineUp().HasUILiningUp());
  OpenShop(g.H());
  EXPECT_EQ(Shop().ElementShops.size(), 27u);
}

// What each kind of row shows and does.
struct RowCase {
  const char* name;
  std::vector<std::string> have;
  std::string top;
  std::string row;
  std::string money;
  bool discountWaits;
  bool locked;
  const char* unlockText;
  bool owned;  // the icon in colour, the name shown
  const char* cost;
  bool canBuy;
  bool free, discount, note;
};

class ShopRows : public testing::TestWithParam<RowCase> {};

TEST_P(ShopRows, ShowWhatTheirStateAllowsAndBuyOnlyWhenOpenAndPaidFor) {
  const RowCase& c = GetParam();
  BoardSave save;
  save.tips = kShopOpen;
  save.money = c.money;
  save.have = c.have;
  save.maxHamster = c.top;
  BoardGame g(save);
  if (c.discountWaits) PlayerDataSystem::Instance().SetHamsterBuyStateDiscount(c.row, true);
  OpenShop(g.H());
  ElementShop& row = ShopRow(c.row);
  g.H().RunFrames(1);

  EXPECT_EQ(row.IsLocked(), c.locked);
  EXPECT_EQ(row.ImageLock && row.ImageLock->ActiveInHierarchy(), c.locked);
  EXPECT_EQ(Must(row.TextUnlockLevel).Text(), c.unlockText);
  EXPECT_EQ(Must(row.ImageIcon).GetColor(),
            c.owned ? engine::Color::Hex(0xffffff) : engine::Color::Hex(0x000000));
  EXPECT_EQ(Must(row.TextName).Text() == "???", !c.owned) << Must(row.TextName).Text();
  EXPECT_EQ(row.Cost().ToString(), c.cost);
  EXPECT_EQ(Must(row.TextCost).Text(), Common::BigNumberString(row.Cost()));
  EXPECT_EQ(Shown(row.ButtonBuy), !c.locked) << "the lock stands where the buy button is";
  EXPECT_EQ(Must(row.ButtonBuy).Interactable(), c.canBuy);
  EXPECT_EQ(Shown(row.ButtonFree), c.free);
  EXPECT_EQ(Shown(row.ButtonDiscount), c.discount);
  EXPECT_EQ(Must(row.DiscountNote).ActiveInHierarchy(), c.note);

  // What a purchase does: only an open row that can be paid buys, at its shown price. (A locked
  // row's button is covered; asked anyway, it refuses.)
  const BigFloat before = ValueSystem::Instance().Money();
  g.H().RunSeconds(0.1);
  auto buy = row.Buy();
  g.H().RunSeconds(0.3);
  const bool bought = c.canBuy && !c.locked;
  EXPECT_EQ(HamstersOnBoard(c.row), bought ? 1 : 0);
  EXPECT_EQ(ValueSystem::Instance().Money(), bought ? before - BigFloat::Parse(c.cost) : before);
  EXPECT_EQ(BuyCount(PlayerDataSystem::Instance().Data(), c.row), bought ? 1 : 0);
}

const std::vector<std::string> kFive = {"Hamster1_1", "Hamster1_2", "Hamster1_3", "Hamster1_4",
                                        "Hamster1_5"};
const std::vector<std::string> kSix = {"Hamster1_1", "Hamster1_2", "Hamster1_3",
                                       "Hamster1_4", "Hamster1_5", "Hamster1_6"};

INSTANTIATE_TEST_SUITE_P(
    Shop, ShopRows,
    testing::Values(
        // Unlock "None": never locked, no unlock level.
        RowCase{"always_open_affordable", kFive, "Hamster1_5", "Hamster1_1", "2000", false, false,
                "", true, "300", true, false, false, false},
        RowCase{"unaffordable", kFive, "Hamster1_5", "Hamster1_2", "989", false, false, "5", true,
                "990", false, false, true, false},
        // Opened by the level-6 kind, which the player lacks.
        RowCase{"locked", kFive, "Hamster1_5", "Hamster1_3", "100000", false, true, "6", true,
                "3290", true, false, false, false},
        // Unlock "Lock": "?" and locked for ever.
        RowCase{"never_opens", kFive, "Hamster1_5", "Hamster1_27", "100000", false, true, "?",
                false, "59300000000000000", false, false, false, false},
        // Its discount offer names the top hamster.
        RowCase{"discount_offered", kFive, "Hamster1_5", "Hamster1_2", "100000", false, false, "5",
                true, "990", true, false, true, false},
        // A waiting discount: the note instead of the offer, four fifths of the price.
        RowCase{"discounted", kFive, "Hamster1_5", "Hamster1_2", "100000", true, false, "5", true,
                "792", true, false, false, true},
        // Its free offer names the top hamster (its discount offer names another).
        RowCase{"free_offered", kSix, "Hamster1_6", "Hamster1_2", "100000", false, false, "5", true,
                "990", true, true, false, false},
        // Open, but never owned: a silhouette without a name.
        RowCase{"open_not_owned",
                {"Hamster1_5"},
                "Hamster1_5",
                "Hamster1_2",
                "100000",
                false,
                false,
                "5",
                false,
                "990",
                true,
                false,
                true,
                false},
        // Its free offer names the top hamster, but the row is locked: no offer.
        RowCase{"locked_hides_offers",
                {"Hamster1_7"},
                "Hamster1_7",
                "Hamster1_3",
                "100000",
                false,
                true,
                "6",
                false,
                "3290",
                true,
                false,
                false,
                false}),
    testing_support::CaseName{});

// Each purchase charges the price shown, puts the hamster on the board, and the next price grows
// by the kind's rule: 7% a purchase for a level-1 kind, 17.5% for the others, in whole money.
TEST(Shop, BuyingSpendsTheShownPriceAndThePriceRises) {
  BoardSave save = FiveKinds();
  save.level = 6;  // room for four purchases
  BoardGame g(save);
  OpenShop(g.H());
  ASSERT_GE(PlaceGroup::Instance().ListEmptyPlace().size(), 4u);
  BigFloat money = ValueSystem::Instance().Money();
  const std::pair<const char*, std::vector<const char*>> buys[] = {
      {"Hamster1_1", {"300", "321", "343"}}, {"Hamster1_2", {"990"}}};
  for (const auto& [id, prices] : buys) {
    ElementShop& row = ShopRow(id);
    int bought = 0;
    for (const char* price : prices) {
      SCOPED_TRACE(testing::Message() << id << " at " << price);
      ASSERT_EQ(row.Cost().ToString(), price);
      EXPECT_EQ(Must(row.TextCost).Text(), Common::BigNumberString(row.Cost()));
      TapUi(g.H(), row.ButtonBuy);
      g.H().RunSeconds(0.3);
      money -= BigFloat::Parse(price);
      EXPECT_EQ(ValueSystem::Instance().Money(), money);
      EXPECT_EQ(HamstersOnBoard(id), ++bought);
      EXPECT_EQ(BuyCount(ReadSaveText(g.Stored(), g.H().Clock().Now()), id), bought)
          << "stored with the purchase";
    }
  }
  EXPECT_EQ(ShopRow("Hamster1_1").Cost().ToString(), "368");   // 300 x 1.225043, rounded
  EXPECT_EQ(ShopRow("Hamster1_2").Cost().ToString(), "1163");  // 990 x 1.175, rounded
  EXPECT_EQ(Must(Shop().TextMoney).Text(),
            fmt::format("<sprite=0> {}", Common::BigNumberString(money)));
}

// A discount earned by an advert cuts the next price by a fifth; it is stored at once, so it
// survives a restart (even a kill), and the next purchase uses it up: the price after that has
// none.
TEST(Shop, ADiscountIsKeptAcrossARestartUntilOnePurchaseUsesItUp) {
  TempDir earned, used;
  {
    BoardGame g(FiveKinds());
    OpenShop(g.H());
    ElementShop& row = ShopRow("Hamster1_2");
    TapUi(g.H(), row.ButtonDiscount);  // development mode: the advert's reward comes at once
    g.H().RunFrames(1);
    EXPECT_EQ(row.Cost().ToString(), "792");
    EXPECT_FALSE(Shown(row.ButtonDiscount));
    EXPECT_TRUE(Must(row.DiscountNote).ActiveInHierarchy());
    EXPECT_TRUE(DiscountWaits(ReadSaveText(g.Stored(), g.H().Clock().Now()), "Hamster1_2"));
    KeepAsKilled(g.H(), earned);
  }
  {
    auto h = Restart(earned);
    OpenShop(*h);
    ElementShop& row = ShopRow("Hamster1_2");
    EXPECT_EQ(row.Cost().ToString(), "792");
    EXPECT_TRUE(Must(row.DiscountNote).ActiveInHierarchy());
    TapUi(*h, row.ButtonBuy);
    h->RunSeconds(0.3);
    EXPECT_EQ(Money(), "99208");
    EXPECT_EQ(row.Cost().ToString(), "1163") << "the next price has no discount";
    EXPECT_FALSE(Must(row.DiscountNote).ActiveInHierarchy());
    EXPECT_TRUE(Shown(row.ButtonDiscount)) << "the offer again, the top hamster being the same";
    KeepAsKilled(*h, used);
  }
  auto h = Restart(used);
  EXPECT_FALSE(DiscountWaits(PlayerDataSystem::Instance().Data(), "Hamster1_2"));
  EXPECT_EQ(BuyCount(PlayerDataSystem::Instance().Data(), "Hamster1_2"), 1);
  EXPECT_EQ(Money(), "99208");
}

// On a full board the buy button and the free offer show the board-full notice over the shop and
// change nothing; closing the notice leaves the shop open and lined up.
TEST(Shop, OnAFullBoardNothingIsSpentAndTheNoticeShowsOverTheShop) {
  BoardSave save = FiveKinds();
  save.have = kSix;
  save.maxHamster = "Hamster1_6";  // row Hamster1_2 offers its kind free
  save.Hamster(1, "Hamster1_1").Hamster(2, "Hamster1_1").Hamster(3, "Hamster1_2");
  BoardGame g(save);
  ASSERT_TRUE(PlaceGroup::Instance().IsFull());
  OpenShop(g.H());
  const std::string stored = g.Stored();
  ElementShop& row = ShopRow("Hamster1_2");
  ASSERT_TRUE(Shown(row.ButtonFree));
  for (engine::UiButton* button : {row.ButtonBuy, row.ButtonFree}) {
    TapUi(g.H(), button);
    ASSERT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::NoSpace); }, 120));
    EXPECT_FALSE(HouseAdvert::AnyOnScreen());
    EXPECT_EQ(Money(), "100000");
    EXPECT_EQ(HamstersOnBoard("Hamster1_2"), 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(g.Stored(), stored) << "nothing bought, nothing saved";
    g.H().Back();  // the notice, opened last, takes the key
    EXPECT_FALSE(UIStation::IsPopupOpen(eUI::NoSpace));
    EXPECT_TRUE(UIStation::IsPopupOpen(eUI::Shop));
    EXPECT_TRUE(UIStation::Instance().LineUp().IsLiningUp(eUI::Shop));
    EXPECT_FALSE(UIStation::Instance().LineUp().IsLiningUp(eUI::NoSpace));
  }
}

// Two taps on one row within one frame buy what the money pays for, one at each price, and the
// money never goes below zero.
struct TapsCase {
  const char* name;
  const char* money;
  int bought;
  const char* left;
};

class ShopFastTaps : public testing::TestWithParam<TapsCase> {};

TEST_P(ShopFastTaps, BuyNoMoreThanTheMoneyPays) {
  const TapsCase& c = GetParam();
  BoardGame g(FiveKinds(c.money));
  OpenShop(g.H());
  engine::UiButton& buy = Must(ShopRow("Hamster1_1").ButtonBuy);
  buy.OnClick().Emit();
  buy.OnClick().Emit();
  g.H().RunSeconds(0.3);
  EXPECT_EQ(HamstersOnBoard("Hamster1_1"), c.bought);
  EXPECT_EQ(Money(), c.left);
  EXPECT_EQ(BuyCount(PlayerDataSystem::Instance().Data(), "Hamster1_1"), c.bought);
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopFastTaps,
                         testing::Values(TapsCase{"pays_both", "650", 2, "29"},  // 300 + 321
                                         TapsCase{"pays_one", "620", 1, "320"},
                                         TapsCase{"pays_none", "299", 0, "299"}),
                         testing_support::CaseName{});

// Each advert offer through the house advert: watched to the reward it grants its reward, closed
// early or never come nothing. While the advert for a free hamster or an upgrade is asked for and
// shows, the box spawner waits, so the board cannot fill and swallow the reward; it goes on once
// the advert has ended, however it ended. Whatever came of it, the record stored last is one the
// kill loop's books allow.
enum class Offer { Discount, Free, Upgrade };

struct AdvertCase {
  const char* name;
  Offer offer;
  const char* fill;  // "never": no advert comes, and the request times out
  bool watched;
};

class ShopAdverts : public testing::TestWithParam<AdvertCase> {};

TEST_P(ShopAdverts, GrantOnlyWhenWatchedToTheReward) {
  const AdvertCase& c = GetParam();
  BoardSave save = FiveKinds();
  if (c.offer == Offer::Free) {
    save.have = kSix;
    save.maxHamster = "Hamster1_6";
  }
  BoardGame::Options o;
  o.adFill = c.fill;
  BoardGame g(save, o);
  Harness& h = g.H();
  ASSERT_TRUE(h.RunUntil([] { return AdsSystem::Instance().AdsReward != nullptr; }, 60));
  const bool comes = std::string(c.fill) != "never";
  OpenShop(h);
  const PlayerData start = ReadSaveText(g.Stored(), h.Clock().Now());
  h.Log().Clear();
  ElementShop& row = ShopRow("Hamster1_2");
  switch (c.offer) {
    case Offer::Discount:
      TapUi(h, row.ButtonDiscount);
      break;
    case Offer::Free:
      TapUi(h, row.ButtonFree);
      break;
    case Offer::Upgrade:
      TapUi(h, BuyForTheOffer(h, kOfferRow).ButtonAds);
      break;
  }
  h.RunFrames(2);
  EXPECT_EQ(HamsterCloner::Instance().IsStopRunTime, c.offer != Offer::Discount)
      << "held from the request on";
  if (comes) {
    ASSERT_TRUE(h.RunUntil([] { return HouseAdvert::AnyOnScreen(); }, 600));
    h.RunSeconds(c.watched ? kAdvertSeconds + 0.5 : 3);
    h.Back();  // the player closes the advert
    h.RunFrames(3);
  } else {
    h.RunSeconds(5.5);  // the veil waits about five seconds, then gives up
    EXPECT_FALSE(UIStation::IsPopupOpen(eUI::Loading));
  }
  EXPECT_FALSE(HamsterCloner::Instance().IsStopRunTime) << "the spawner goes on";
  const PlayerData& data = PlayerDataSystem::Instance().Data();
  switch (c.offer) {
    case Offer::Discount:
      EXPECT_EQ(DiscountWaits(data, "Hamster1_2"), c.watched);
      EXPECT_EQ(row.Cost().ToString(), c.watched ? "792" : "990");
      EXPECT_TRUE(Boxes().empty());
      break;
    case Offer::Free:
      EXPECT_EQ(Boxes(),
                c.watched ? std::vector<std::string>{"2:Hamster1_2"} : std::vector<std::string>{});
      EXPECT_EQ(BuyCount(data, "Hamster1_2"), 0) << "a free hamster is no purchase";
      EXPECT_EQ(row.Cost().ToString(), "990");
      break;
    case Offer::Upgrade:
      EXPECT_EQ(HamstersOnBoard("Hamster1_2"), c.watched ? 0 : 1);
      EXPECT_EQ(Boxes(),
                c.watched ? std::vector<std::string>{"3:Hamster1_3"} : std::vector<std::string>{});
      if (!c.watched) {
        ASSERT_NE(UpgradeOffer(), nullptr) << "still offering";
        EXPECT_TRUE(Shown(Must(UpgradeOffer()).ButtonAds));
      }
      break;
  }
  EXPECT_EQ(Money(), c.offer == Offer::Upgrade ? "99010" : "100000");
  EXPECT_EQ(AuditStored(h.Log(), start, ReadSaveText(g.Stored(), h.Clock().Now())), "")
      << "the kill loop's books";
}

INSTANTIATE_TEST_SUITE_P(
    Shop, ShopAdverts,
    testing::Values(AdvertCase{"discount_watched", Offer::Discount, "now", true},
                    AdvertCase{"discount_closed_early", Offer::Discount, "now", false},
                    AdvertCase{"free_watched", Offer::Free, "now", true},
                    AdvertCase{"free_closed_early", Offer::Free, "now", false},
                    AdvertCase{"free_timed_out", Offer::Free, "never", false},
                    AdvertCase{"upgrade_watched", Offer::Upgrade, "now", true},
                    AdvertCase{"upgrade_closed_early", Offer::Upgrade, "now", false},
                    AdvertCase{"upgrade_timed_out", Offer::Upgrade, "never", false}),
    testing_support::CaseName{});

// After a purchase the upgrade is offered by the value table's chance (0.3), and only for the
// rows that the top hamster opened.
struct ChanceCase {
  const char* name;
  std::vector<std::string> have;
  std::string top;
  std::string row;
  float draw;
  bool offered;
};

class ShopUpgradeChance : public testing::TestWithParam<ChanceCase> {};

TEST_P(ShopUpgradeChance, OffersTheUpgradeOnlyForTheNewestRows) {
  const ChanceCase& c = GetParam();
  BoardSave save = FiveKinds();
  save.have = c.have;
  save.maxHamster = c.top;
  BoardGame g(save);
  OpenShop(g.H());
  DrawAlways(g.H(), c.draw);
  TapUi(g.H(), ShopRow(c.row).ButtonBuy);
  g.H().RunSeconds(0.5);
  EXPECT_EQ(HamstersOnBoard(c.row), 1);
  EXPECT_EQ(UpgradeOffer() != nullptr, c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Shop, ShopUpgradeChance,
    testing::Values(ChanceCase{"newest_row", kFive, "Hamster1_5", "Hamster1_2", 0.f, true},
                    ChanceCase{"at_the_chance", kFive, "Hamster1_5", "Hamster1_2", 0.3f, true},
                    ChanceCase{"above_the_chance", kFive, "Hamster1_5", "Hamster1_2", 0.31f, false},
                    ChanceCase{"always_open_row", kFive, "Hamster1_5", "Hamster1_1", 0.f, false},
                    ChanceCase{"older_row", kSix, "Hamster1_6", "Hamster1_2", 0.f, false}),
    testing_support::CaseName{});

// Watching the upgrade's advert takes the bought hamster off the board and drops a box of the
// next kind on a free place, stored at once; nothing else changes. The back key waits for the
// upgrade's animation, which then closes the offer and the shop. The box opens into the next kind.
TEST(Shop, TheUpgradeReplacesTheBoughtHamsterByABoxOfTheNextKind) {
  BoardGame g(FiveKinds());
  OpenShop(g.H());
  PopupAdsUpgrade& offer = BuyForTheOffer(g.H(), kOfferRow, kBuyOn1BoxOn3);
  int boughtAt = -1;
  for (Place* p : PlaceGroup::Instance().Places())
    if (p->GetHamster() && p->GetHamster()->ID == "Hamster1_2") boughtAt = p->PlaceID;
  ASSERT_GE(boughtAt, 0);
  const PlayerData before = ReadSaveText(g.Stored(), g.H().Clock().Now());

  TapUi(g.H(), offer.ButtonAds);  // development mode: the reward at once
  EXPECT_EQ(HamstersOnBoard("Hamster1_2"), 0);
  ASSERT_EQ(Boxes(), std::vector<std::string>{"3:Hamster1_3"});
  ASSERT_EQ(boughtAt, 1);
  ASSERT_NE(g.At(3).GetBox(), nullptr);
  const PlayerData after = ReadSaveText(g.Stored(), g.H().Clock().Now());
  const SceneData& was = Must(before.SceneDatas.Find(1));
  const SceneData& is = Must(after.SceneDatas.Find(1));
  EXPECT_EQ(is.Money, was.Money);
  EXPECT_EQ(BuyCount(after, "Hamster1_2"), BuyCount(before, "Hamster1_2"));
  for (int i = 0; i < int(PlaceGroup::Instance().Places().size()); ++i) {
    SCOPED_TRACE(testing::Message() << "place " << i);
    const PlaceSaveState* old = was.PlaceState.Find(i);
    const PlaceSaveState* now = is.PlaceState.Find(i);
    if (i == boughtAt) {
      ASSERT_NE(now, nullptr);
      EXPECT_FALSE(now->HamsterID && now->BoxType == eBoxType::None && !now->HamsterID->empty())
          << "the bought hamster's place is stored empty";
    } else if (now && now->BoxType == eBoxType::AdsUpgrade) {
      EXPECT_EQ(now->HamsterID.value_or(""), "Hamster1_3");
      EXPECT_TRUE(!old || !old->HamsterID || old->HamsterID->empty()) << "it was free";
    } else {
      EXPECT_EQ(now ? now->HamsterID : std::nullopt, old ? old->HamsterID : std::nullopt);
    }
  }

  g.H().Back();
  EXPECT_NE(UpgradeOffer(), nullptr) << "the back key waits for the animation";
  ASSERT_TRUE(g.H().RunUntil([] { return !UIStation::IsPopupOpen(eUI::AdsUpgrade); }, 60 * 4));
  EXPECT_FALSE(UIStation::IsPopupOpen(eUI::Shop));
  EXPECT_FALSE(UIStation::Instance().LineUp().HasUILiningUp());

  for (Place* p : PlaceGroup::Instance().Places())
    if (p->GetBox()) g.H().TapWorld(p->GetNode().Position().xy());
  g.Settle(1);
  EXPECT_EQ(HamstersOnBoard("Hamster1_3"), 1);
  EXPECT_TRUE(Boxes().empty());
}

// What the shop logs keeps the kill loop's books (tools/campaigns/KillLoopPlay.h) true: the save
// of a purchase at a discount and the save of its upgrade are records they allow from the lines
// written until then; the purchase's record once the upgrade is saved (a save gone back), or the
// upgrade's with the bought hamster still on its place, they refuse.
TEST(Shop, ItsPurchasesAndUpgradesAreInTheKillLoopsBooks) {
  BoardGame g(FiveKinds());
  OpenShop(g.H());
  const auto stored = [&g] { return ReadSaveText(g.Stored(), g.H().Clock().Now()); };
  const PlayerData start = stored();
  g.H().Log().Clear();
  TapUi(g.H(), ShopRow("Hamster1_2").ButtonDiscount);  // development mode: the reward at once
  g.H().RunFrames(3);
  ASSERT_EQ(ShopRow("Hamster1_2").Cost().ToString(), "792");
  PopupAdsUpgrade& offer = BuyForTheOffer(g.H(), kOfferRow, kBuyOn1BoxOn3);
  const PlayerData bought = stored();
  EXPECT_EQ(BuyCount(bought, "Hamster1_2"), 1);
  EXPECT_EQ(AuditStored(g.H().Log(), start, bought), "");

  TapUi(g.H(), offer.ButtonAds);
  const PlayerData upgraded = stored();
  ASSERT_EQ(Boxes(), std::vector<std::string>{"3:Hamster1_3"});
  EXPECT_EQ(AuditStored(g.H().Log(), start, upgraded), "");
  EXPECT_NE(AuditStored(g.H().Log(), start, bought), "");
  PlayerData both = upgraded;
  PlaceSaveState kept;
  kept.HamsterID = "Hamster1_2";
  Must(both.SceneDatas.Find(1)).PlaceState.Set(1, kept);
  EXPECT_NE(AuditStored(g.H().Log(), start, both), "");
}

// Declined with the close button or the back key, the offer leaves the bought hamster where it
// is and the shop open.
TEST(Shop, ADeclinedUpgradeLeavesTheBoughtHamster) {
  for (const bool closeButton : {true, false}) {
    SCOPED_TRACE(closeButton ? "close button" : "back key");
    BoardGame g(FiveKinds());
    OpenShop(g.H());
    PopupAdsUpgrade& offer = BuyForTheOffer(g.H(), kOfferRow);
    if (closeButton)
      TapUi(g.H(), offer.ButtonX);
    else
      g.H().Back();
    g.H().RunSeconds(0.5);
    EXPECT_EQ(UpgradeOffer(), nullptr);
    EXPECT_TRUE(UIStation::IsPopupOpen(eUI::Shop));
    EXPECT_EQ(HamstersOnBoard("Hamster1_2"), 1);
    EXPECT_TRUE(Boxes().empty());
  }
}

// A kill (a power cut: the nth disk write from the tap on fails, and every one after it) at any
// step of a purchase: the next start has all of it (the hamster, the money taken, the count) or
// none of it.
TEST(Shop, AKillAtAnyStepOfAPurchaseLeavesAllOfItOrNone) {
  int steps = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "power cut at write " << n);
    FaultInjector faults;
    TempDir killed;
    bool fired = false;
    {
      BoardGame g(FiveKinds("2000"));
      OpenShop(g.H());
      faults.FailAt(FaultInjector::Op::Write, n, true);
      TapUi(g.H(), ShopRow("Hamster1_1").ButtonBuy);
      g.H().RunSeconds(0.5);
      fired = faults.Fired();
      KeepAsKilled(g.H(), killed);
      faults.Clear();
    }
    if (!fired) break;  // past the purchase's last write
    ++steps;
    auto h = Restart(killed);
    const bool bought = BuyCount(PlayerDataSystem::Instance().Data(), "Hamster1_1") == 1;
    EXPECT_EQ(Money(), bought ? "1700" : "2000");
    EXPECT_EQ(HamstersOnBoard("Hamster1_1"), bought ? 1 : 0);
    EXPECT_EQ(HamstersOnBoard("Hamster1_5"), 1);
  }
  EXPECT_GT(steps, 0);
}

// The same for an upgrade after a purchase: the bought hamster on its place and no box, or no
// hamster and the box of the next kind; never both.
TEST(Shop, AKillAtAnyStepOfAnUpgradeLeavesAllOfItOrNone) {
  int steps = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "power cut at write " << n);
    FaultInjector faults;
    TempDir killed;
    bool fired = false;
    {
      BoardGame g(FiveKinds());
      OpenShop(g.H());
      PopupAdsUpgrade& offer = BuyForTheOffer(g.H(), kOfferRow, kBuyOn1BoxOn3);
      faults.FailAt(FaultInjector::Op::Write, n, true);
      TapUi(g.H(), offer.ButtonAds);
      g.H().RunSeconds(0.5);
      fired = faults.Fired();
      KeepAsKilled(g.H(), killed);
      faults.Clear();
    }
    if (!fired) break;
    ++steps;
    auto h = Restart(killed);
    const bool upgraded = !Boxes().empty();
    EXPECT_EQ(HamstersOnBoard("Hamster1_2"), upgraded ? 0 : 1);
    if (upgraded) {
      EXPECT_EQ(Boxes(), std::vector<std::string>{"3:Hamster1_3"});
    }
    EXPECT_EQ(Money(), "99010") << "the purchase before it stays";
    EXPECT_EQ(BuyCount(PlayerDataSystem::Instance().Data(), "Hamster1_2"), 1);
  }
  EXPECT_GT(steps, 0);
}

// The shop as a player sees it on a small phone in English and a tall one in Japanese: rendered
// through the real frame, written as a PNG and read back.
struct ShopScreenCase {
  const char* name;
  int width, height;
  const char* locale;
};

class ShopScreenshot : public testing::TestWithParam<ShopScreenCase> {
 protected:
  // Pixels of the colour in the rectangle given as fractions of the screen.
  static int Share(const Picture& pic, float x0, float y0, float x1, float y1, engine::Color c,
                   int tolerance) {
    const float w = float(pic.Width()), h = float(pic.Height());
    return pic.Count({x0 * w, y0 * h}, {x1 * w, y1 * h}, c, tolerance);
  }
  static int Area(const Picture& pic, float x0, float y0, float x1, float y1) {
    return int((x1 - x0) * float(pic.Width()) * (y1 - y0) * float(pic.Height()));
  }
};

// Over the darkened game: the red title ribbon, the cream rows in their tray with the green buy
// buttons, the gold offer buttons of the rows the top hamster names, and the veil of the locked
// rows further down.
TEST_P(ShopScreenshot, TheShopIsDrawnWhole) {
  const ShopScreenCase& c = GetParam();
  BoardSave save = FiveKinds();
  save.have = kSix;
  save.maxHamster = "Hamster1_6";  // row 2 offers its kind free, row 3 a discount
  BoardGame::Options o;
  o.width = c.width;
  o.height = c.height;
  o.render = true;
  o.locales = {c.locale};
  BoardGame g(save, o);
  OpenShop(g.H());
  g.H().RunSeconds(0.5);  // the pictures' loads are in
  const auto file = g.H().DataDir() / "shop.png";
  ASSERT_TRUE(g.H().App().Platform().Renderer()->SaveScreenshot(file));
  Picture pic(file);
  ASSERT_TRUE(pic.Ok()) << pic.Error();
  ASSERT_EQ(pic.Width(), c.width);
  // What must cover at least a share of its part of the screen (fractions of the screen).
  const struct {
    const char* what;
    float x0, y0, x1, y1;
    std::uint32_t colour;
    int tolerance, share;  // at least 1/share of the part
  } seen[] = {
      {"ribbon", 0.3f, 0, 0.7f, 0.1f, 0xe8505b, 30, 5},
      {"the open rows' cards", 0.1f, 0.2f, 0.9f, 0.45f, 0xfff7e6, 14, 5},
      {"buy buttons", 0.6f, 0.2f, 0.95f, 0.45f, 0x7fcf5a, 40, 20},
      {"offer buttons", 0.3f, 0.3f, 0.6f, 0.6f, 0xffd24a, 40, 50},
      {"the locked rows' veil", 0.1f, 0.5f, 0.9f, 0.85f, 0x85715f, 24, 10},
  };
  for (const auto& part : seen)
    EXPECT_GT(Share(pic, part.x0, part.y0, part.x1, part.y1, engine::Color::Hex(part.colour),
                    part.tolerance),
              Area(pic, part.x0, part.y0, part.x1, part.y1) / part.share)
        << part.what;
  EXPECT_EQ(Share(pic, 0, 0.95f, 0.02f, 1, engine::Color::Hex(0x9fd37a), 30), 0)
      << "the game is dimmed";
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopScreenshot,
                         testing::Values(ShopScreenCase{"phone_540x960", 540, 960, "en_US"},
                                         ShopScreenCase{"tall_1080x2340_japanese", 1080, 2340,
                                                        "ja_JP"}),
                         testing_support::CaseName{});
