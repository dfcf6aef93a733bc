// What the quick-buy button offers and for how much, worked out from small tables: the kind
// follows the best hamster ever owned through the clone table, on the stage being played, and
// its price grows with each purchase of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/quickbuy/LvMinOffer.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/ShopTable.h"
#include "game/tables/SmallTables.h"
#include "support/CaseName.h"

using namespace game;

namespace {

constexpr const char* kHamsters = R"({
  "Hamster1_1": {"Stage": 1, "Level": 1}, "Hamster1_2": {"Stage": 1, "Level": 2},
  "Hamster1_3": {"Stage": 1, "Level": 3}, "Hamster1_4": {"Stage": 1, "Level": 4},
  "Hamster2_1": {"Stage": 2, "Level": 1}, "Hamster2_2": {"Stage": 2, "Level": 2}
})";
// By the best hamster's level, the lowest level the button sells.
constexpr const char* kClone = R"({
  "1": {"Min": 1, "Max": 1}, "2": {"Min": 1, "Max": 2}, "3": {"Min": 5, "Max": 5},
  "4": {"Min": 2, "Max": 3}
})";
constexpr const char* kShop = R"({
  "Hamster1_1": {"Stage": 1, "Cost": "300"}, "Hamster1_2": {"Stage": 1, "Cost": "990"},
  "Hamster2_1": {"Stage": 2, "Cost": "150"}
})";

struct OfferCase {
  const char* name;
  const char* maxHamster;
  int stage;
  int timesBought;  // of the kind offered
  const char* id;
  const char* cost;
};

class QuickBuyPrice : public testing::TestWithParam<OfferCase> {};

TEST_P(QuickBuyPrice, FollowsTheBestHamsterTheStageAndThePurchases) {
  const OfferCase& c = GetParam();
  const HamsterTable hamsters(kHamsters);
  const CloneTable clone(kClone);
  const ShopTable shop(kShop);
  std::vector<std::string> asked;
  const LvMinOffer offer =
      GetLvMinOffer(hamsters, clone, shop, c.maxHamster, c.stage, [&](const std::string& id) {
        asked.push_back(id);
        return c.timesBought;
      });
  EXPECT_EQ(offer.id, c.id);
  EXPECT_EQ(offer.cost.ToString(), c.cost);
  EXPECT_EQ(asked, std::vector<std::string>{c.id}) << "only the offered kind's count is asked";
}

INSTANTIATE_TEST_SUITE_P(
    Offers, QuickBuyPrice,
    testing::Values(
        // No hamster owned yet: the first level of the stage at the row's cost.
        OfferCase{"new player", "", 1, 0, "Hamster1_1", "300"},
        OfferCase{"level 1 bought once", "Hamster1_2", 1, 1, "Hamster1_1", "321"},  // x 1.07
        // A level-4 best hamster offers level 2, whose price grows by 1.175 a purchase:
        // 990 x 1.380625 = 1366.82.
        OfferCase{"higher kind bought twice", "Hamster1_4", 1, 2, "Hamster1_2", "1367"},
        // 150 x 1.07 = 160.5: halves go up.
        OfferCase{"second stage", "Hamster2_2", 2, 1, "Hamster2_1", "161"},
        // The clone table asks for a level the stage does not have: no kind, nothing to pay.
        OfferCase{"no kind of that level", "Hamster1_3", 1, 0, "", "0"},
        // A kind without a shop row costs nothing, however often it was bought.
        OfferCase{"no shop row", "Hamster1_4", 2, 3, "Hamster2_2", "0"}),
    testing_support::CaseName());

}  // namespace
