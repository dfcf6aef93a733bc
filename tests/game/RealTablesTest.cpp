// The shipped stage-1 content in assets/Table, read straight from the source tree: every property
// the game code relies on, plus the balance rules the numbers are built around.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/BigFloat.h"
#include "game/core/Common.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/ShopTable.h"
#include "game/tables/SmallTables.h"
#include "support/FileBytes.h"

using namespace game;

namespace {

constexpr int kStage = 1;

std::string ReadTable(const std::string& name) {
  auto path = testing_support::SourcePath("assets/Table") / (name + ".json");
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot open " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string HamsterId(int level) {
  return "Hamster1_" + std::to_string(level);
}

const HamsterTable& Hamsters() {
  static const HamsterTable table(ReadTable(HamsterTable::Name));
  return table;
}

// The stage's chain in merge order, from its level-1 kind to the kind whose Next is "None"; stops
// (and fails) on a broken link or a loop.
std::vector<std::string> Chain() {
  const auto& t = Hamsters();
  std::vector<std::string> chain;
  auto first = t.GetStage1stHamster(kStage);
  if (!first) {
    ADD_FAILURE() << "no level-1 kind in stage " << kStage;
    return chain;
  }
  std::set<std::string> seen;
  for (std::string id = *first; id != HamsterTable::NoNext; id = t.Next(id)) {
    if (!t.Contains(id) || !seen.insert(id).second) {
      ADD_FAILURE() << "the chain breaks or loops at \"" << id << "\"";
      break;
    }
    chain.push_back(id);
  }
  return chain;
}

int MaxLevel() {
  return int(Chain().size());
}

}  // namespace

TEST(RealTables, HamsterChainVisitsEveryKindOnceInLevelOrder) {
  const auto& t = Hamsters();
  auto chain = Chain();
  auto stageKinds = t.GetStageHamsterList(kStage);
  ASSERT_GE(chain.size(), 30u);
  EXPECT_EQ(std::set<std::string>(chain.begin(), chain.end()),
            std::set<std::string>(stageKinds.begin(), stageKinds.end()));
  EXPECT_EQ(chain.size(), stageKinds.size());
  for (int i = 0; i < int(chain.size()); ++i) {
    const std::string& id = chain[i];
    SCOPED_TRACE(id);
    EXPECT_EQ(t.Level(id), i + 1);
    EXPECT_EQ(id, HamsterId(i + 1));
    EXPECT_EQ(t.Stage(id), kStage);
    EXPECT_EQ(t.LevelToID(kStage, i + 1), id);
    const sHamsterData& row = t.Data(id);
    for (const std::string* text : {&row.Asset, &row.LocalName, &row.LocalInfo, &row.Photo})
      EXPECT_FALSE(text->empty());
    EXPECT_GE(t.Scale(id), 0.8f);
    EXPECT_LE(t.Scale(id), 1.3f);
    EXPECT_GE(t.Scale_Idle(id), 0.8f);
    EXPECT_LE(t.Scale_Idle(id), 1.3f);
    auto sound = int(t.Sound(id));
    EXPECT_TRUE(sound == 0 || sound == 1 || sound == 2 || sound == 3 || sound == 6 || sound == 7);
  }
}

TEST(RealTables, EveryMergePaysMoreThanThePairItUsedUp) {
  const auto& t = Hamsters();
  auto chain = Chain();
  ASSERT_FALSE(chain.empty());
  // Income per second of one runner is Profit / (10 / Speed); the same factors apply to every kind.
  auto perSecond = [&](const std::string& id) {
    auto profit = BigFloat::TryParse(t.Data(id).Profit);
    EXPECT_TRUE(profit.has_value()) << id << ": \"" << t.Data(id).Profit << "\"";
    return profit.value_or(BigFloat(0)) * BigFloat::FromFloat(t.Speed(id));
  };
  EXPECT_GT(t.Profit(chain.front()), BigFloat(0));
  EXPECT_GT(t.Speed(chain.front()), 0.f);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const std::string &lower = chain[i], &upper = chain[i + 1];
    SCOPED_TRACE(upper);
    EXPECT_GT(t.Profit(upper), t.Profit(lower));
    EXPECT_GE(t.Speed(upper), t.Speed(lower));
    EXPECT_GT(perSecond(upper), BigFloat(2) * perSecond(lower));
  }
}

TEST(RealTables, ShopRowsSellHamstersAndUnlockByOwnedHamsters) {
  const auto& hamsters = Hamsters();
  ShopTable shop(ReadTable(ShopTable::Name));
  auto rows = shop.GetStageShopList(kStage);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.size(), std::size_t(shop.Count()));
  EXPECT_TRUE(shop.IsUnlockNone(hamsters.LevelToID(kStage, 1).value_or("")));
  auto isReference = [&](const std::string& v) {
    return v == "None" || v == "Lock" || v.empty() || hamsters.Contains(v);
  };
  BigFloat previousCost = 0;
  int previousLevel = 0;
  for (const std::string& id : rows) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(hamsters.Contains(id));
    EXPECT_EQ(hamsters.Stage(id), kStage);
    // The shop lists the kinds in rising order at rising base prices.
    EXPECT_GT(hamsters.Level(id), previousLevel);
    previousLevel = hamsters.Level(id);
    BigFloat cost = 0;
    EXPECT_NO_THROW(cost = shop.Cost(id));
    EXPECT_GT(cost, previousCost);
    previousCost = cost;
    for (const std::string& ref : {shop.Unlock(id), shop.AdsDiscount(id), shop.AdsFree(id)})
      EXPECT_TRUE(isReference(ref)) << "\"" << ref << "\"";
    // A row opened by a hamster opens only once a higher kind was owned, and its offers appear
    // while the best hamster is at least that one.
    if (hamsters.Contains(shop.Unlock(id))) {
      int unlockLevel = hamsters.Level(shop.Unlock(id));
      EXPECT_GT(unlockLevel, hamsters.Level(id));
      for (const std::string& offer : {shop.AdsDiscount(id), shop.AdsFree(id)})
        if (hamsters.Contains(offer)) {
          EXPECT_GE(hamsters.Level(offer), unlockLevel) << offer;
        }
    }
  }
  // The top kinds are only ever merged.
  EXPECT_FALSE(shop.Contains(Chain().back()));
}

TEST(RealTables, TuningRowHasSensibleValues) {
  ValueTable v(ReadTable(ValueTable::Name));
  EXPECT_GT(v.SpeedUp_Second(), 0);
  EXPECT_GT(v.Profit5X_Second(), 0);
  EXPECT_GT(v.OfflineMin_Min(), 0);
  EXPECT_GT(v.OfflineMax_Min(), v.OfflineMin_Min());
  for (int add : {v.OfflineTimeAdd2X_Min(), v.OfflineTimeAdd4X_Min(), v.OfflineTimeAdd8X_Min()})
    EXPECT_GE(add, 0);
  EXPECT_GT(v.OfflineCloneBox_Min(), 0);
  EXPECT_GE(v.UpgradeProbability(), 0.f);
  EXPECT_LE(v.UpgradeProbability(), 1.f);
  EXPECT_GT(v.BonusObjectSpeed(), 0.f);
}

TEST(RealTables, BoxesAndBadgesCoverEveryHamsterLevel) {
  CloneTable clone(ReadTable(CloneTable::Name));
  LevelColorTable colors(ReadTable(LevelColorTable::Name));
  int maxLevel = MaxLevel();
  ASSERT_GT(maxLevel, 0);
  std::vector<ColorF> seen;
  for (int level = 1; level <= maxLevel; ++level) {
    std::string key = std::to_string(level);
    SCOPED_TRACE(key);
    ASSERT_TRUE(clone.Contains(key));
    EXPECT_GE(clone.Min(key), 1);
    EXPECT_LE(clone.Min(key), clone.Max(key));
    EXPECT_LE(clone.Max(key), level);
    if (level > 1) {
      // A box never holds less than the box of a lower best hamster did.
      EXPECT_GE(clone.Min(key), clone.Min(std::to_string(level - 1)));
      EXPECT_GE(clone.Max(key), clone.Max(std::to_string(level - 1)));
    }
    ASSERT_TRUE(colors.Contains(key));
    const std::string& hex = colors.Data(key).PlaceColor;
    EXPECT_EQ(hex.size(), 6u) << hex;
    ColorF parsed;
    EXPECT_NO_THROW(parsed = Common::HexToColor(hex)) << hex;
    EXPECT_EQ(colors.PlaceColor(key), parsed);
    seen.push_back(parsed);
  }
  // Neighbouring levels must be told apart at a glance.
  for (std::size_t i = 1; i < seen.size(); ++i) {
    const ColorF &a = seen[i - 1], &b = seen[i];
    float d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    EXPECT_GT(d, 0.15f) << "levels " << i << " and " << i + 1;
  }
}

TEST(RealTables, ExperienceRowsCoverEveryReachableLevel) {
  ExpTable exp(ReadTable(ExpTable::Name));
  int rows = exp.Count();
  // At least up to the level that completes the board (15 places), and well beyond it.
  ASSERT_GE(rows, 20);
  int previous = 0;
  for (int level = 1; level <= rows; ++level) {
    std::string key = std::to_string(level);
    SCOPED_TRACE(key);
    ASSERT_TRUE(exp.Contains(key));
    EXPECT_GT(exp.Exp(key), previous);
    previous = exp.Exp(key);
  }
  // The last row is a wall: passing it takes more experience than a hundred thousand merges of the
  // top pair, each worth that pair's level.
  long long topMergeExp = MaxLevel() - 1;
  EXPECT_GT(previous, 100000 * topMergeExp);
}
