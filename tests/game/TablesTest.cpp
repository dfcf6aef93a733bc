/*
 * Feeds small JSON texts straight into the game's table classes and checks what comes back: typed
 * columns, fall-backs for unknown ids, searches and parse errors. Each test builds its tables from
 * literals, so no asset folder is read. Bad JSON, a column of the wrong type or a missing required
 * row throws TableError from the constructor. An amount text that is no number passes construction
 * and shows only when that amount is asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/DataLoaders.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/ShopTable.h"
#include "game/tables/SmallTables.h"
#include "support/AsyncTestHelpers.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::EngineFixture;

namespace {

// Rows deliberately not in alphabetical order, a duplicate level and a broken profit.
constexpr const char* kHamsters = R"({
  "Hamster1_2": {"Asset": "Hamster_2", "Stage": 1, "Level": 2, "Next": "None", "Profit": "not money",
                 "Speed": 1.5, "Sound": 7, "Scale": 0.9, "Scale_Idle": 1.1, "Unused": true},
  "Hamster1_1": {"Asset": "Hamster_1", "Stage": 1, "Level": 1, "Next": "Hamster1_2", "Profit": "12",
                 "Speed": 1.25, "Sound": 6},
  "Hamster1_2b": {"Stage": 1, "Level": 2},
  "Hamster2_1": {"Stage": 2, "Level": 1}
})";

}  // namespace

TEST(HamsterTable, LooksUpColumnsWithTheirFallBacks) {
  // Stands before the table so that anything logged while the text is parsed is caught as well.
  engine::LogCapture log;
  HamsterTable t(kHamsters);
  EXPECT_EQ(t.Count(), 4);
  EXPECT_EQ(t.GetListID(),
            (std::vector<std::string>{"Hamster1_2", "Hamster1_1", "Hamster1_2b", "Hamster2_1"}));
  EXPECT_EQ(t.Asset("Hamster1_1"), "Hamster_1");
  EXPECT_EQ(t.Next("Hamster1_1"), "Hamster1_2");
  EXPECT_FLOAT_EQ(t.Speed("Hamster1_1"), 1.25f);
  EXPECT_EQ(t.Sound("Hamster1_2"), eHamsterSound::Tweet);
  EXPECT_EQ(t.Profit("Hamster1_1").ToString(), "12");
  EXPECT_EQ(t.Profit("Hamster1_2").ToString(), "0");  // not a number
  // An unknown kind: level 1, empty texts, zero numbers, no sound, nothing logged.
  EXPECT_EQ(t.Level("Nobody"), 1);
  EXPECT_EQ(t.Asset("Nobody"), "");
  EXPECT_EQ(t.Stage("Nobody"), 0);
  EXPECT_EQ(t.Sound("Nobody"), eHamsterSound::None);
  EXPECT_EQ(t.Profit("Nobody").ToString(), "0");
  // Has to come before the Data() lookup below, which writes an error into this same capture.
  EXPECT_TRUE(log.Records().empty());
  // Data() logs the missing key and gives a zero row.
  EXPECT_EQ(t.Data("Nobody").Level, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not ContainsKey : Nobody"));
}

TEST(HamsterTable, SearchesFollowTheOrderOfTheText) {
  HamsterTable t(kHamsters);
  EXPECT_EQ(t.LevelToID(1, 2), "Hamster1_2");  // stands before Hamster1_2b
  // Not simply the first row of the stage: Hamster1_2 stands above it in the text but has level 2.
  EXPECT_EQ(t.GetStage1stHamster(1), "Hamster1_1");
  EXPECT_EQ(t.Stage2ndHamster(1), "Hamster1_2");
  // A level no row has gives an empty optional, not a fall-back id, so callers must test the
  // result.
  EXPECT_EQ(t.LevelToID(1, 9), std::nullopt);
  EXPECT_EQ(t.GetStageHamsterList(2), std::vector<std::string>{"Hamster2_1"});
  EXPECT_TRUE(t.GetStageHamsterList(5).empty());
}

TEST(ShopTable, PricesUnlocksAndStageLists) {
  ShopTable t(R"({"Hamster1_1": {"Stage": 1, "Cost": "1000", "Unlock": "None"},
                  "Hamster1_2": {"Stage": 1, "Cost": "2500", "Unlock": "Lock"},
                  "Hamster1_3": {"Stage": 1, "Cost": "lots", "Unlock": "Hamster1_2",
                                 "AdsDiscount": "Hamster1_4", "AdsFree": "Hamster1_5"},
                  "Hamster1_4": {"Stage": 1, "Cost": "1,000"}})");
  EXPECT_EQ(t.Cost("Hamster1_1").ToString(), "1000");
  EXPECT_EQ(t.Cost("Nobody").ToString(), "0");
  // The table was built with this row in it, so the throw comes from the lookup. HamsterTable
  // differs: its unreadable Profit reads as 0.
  EXPECT_THROW(t.Cost("Hamster1_3"), TableError);
  EXPECT_THROW(t.Cost("Hamster1_4"), TableError) << "a comma is no separator of an amount";
  EXPECT_TRUE(t.IsUnlockNone("Hamster1_1"));
  EXPECT_TRUE(t.IsUnlockLock("Hamster1_2"));
  EXPECT_EQ(t.Unlock("Hamster1_3"), "Hamster1_2");
  EXPECT_EQ(t.AdsFree("Hamster1_3"), "Hamster1_5");
  // Listing a stage does not read the costs: the two rows whose Cost throws are counted too.
  EXPECT_EQ(t.GetStageShopList(1).size(), 4u);
  EXPECT_TRUE(t.GetStageShopList(2).empty());
}

TEST(SmallTables, TuningBoxesExperienceAndColours) {
  ValueTable v(R"({"Common": {"SpeedUp_Second": 180, "UpgradeProbability": 0.25}})");
  EXPECT_EQ(v.SpeedUp_Second(), 180);
  EXPECT_FLOAT_EQ(v.UpgradeProbability(), 0.25f);
  // A column missing from the Common row reads as 0, whereas a missing Common row, next, refuses
  // the whole table.
  EXPECT_EQ(v.OfflineMax_Min(), 0);
  EXPECT_THROW(ValueTable(R"({"Other": {}})"), TableError);

  CloneTable c(R"({"3": {"Min": 1, "Max": 2}})");
  EXPECT_EQ(c.Max("3"), 2);
  EXPECT_EQ(c.Min("4"), 0);

  engine::LogCapture log;
  ExpTable e(R"({"1": {"Exp": 5}, "2": {"Exp": 9}})");
  EXPECT_EQ(e.Exp("2"), 9);
  EXPECT_EQ(e.Exp("3"), 0);  // beyond the last level
  EXPECT_TRUE(log.Records().empty());

  LevelColorTable l(R"({"1": {"PlaceColor": "ff7777"}})");
  // Each pair of hex digits is one channel over 255: ff gives 1, and 77 is 119, about 0.467.
  ColorF red = l.PlaceColor("1");
  EXPECT_FLOAT_EQ(red.r, 1.f);
  EXPECT_NEAR(red.g, 0x77 / 255.f, 1e-6f);
  // An unknown level gives opaque black, not a transparent colour.
  ColorF none = l.PlaceColor("2");
  EXPECT_FLOAT_EQ(none.r, 0.f);
  EXPECT_FLOAT_EQ(none.a, 1.f);
}

TEST(TableBase, BrokenTextIsAnErrorNamingWhere) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // The numeric cases sit at different limits: 18446744073709551615 is the largest unsigned 64-bit
  // value, too big for a level; 1e300 fits a double but not a float; 1e400 fits neither. In "not
  // json" the parser stops at the second letter, as only "null" could start with n.
  const Case cases[] = {
      {"not json", "HamsterTable line 1 column 2: syntax error"},
      {"[1, 2]", "HamsterTable: expected one object of rows"},
      {R"({"Hamster1_1": 5})", "HamsterTable /Hamster1_1: expected an object of columns"},
      {R"({"Hamster1_1": {"Level": "two"}})", "HamsterTable /Hamster1_1/Level: expected a whole"},
      {R"({"Hamster1_1": {"Speed": "fast"}})", "/Hamster1_1/Speed: expected a number"},
      {R"({"Hamster1_1": {"Asset": 3}})", "/Hamster1_1/Asset: expected a string"},
      {R"({"Hamster1_1": {"Level": 1.5}})", "/Hamster1_1/Level: expected a whole"},
      {R"({"Hamster1_1": {"Level": 18446744073709551615}})", "/Level: number out of range"},
      {R"({"Hamster1_1": {"Speed": 1e300}})", "/Hamster1_1/Speed: number out of range"},
      {R"({"Hamster1_1": {"Speed": 1e400}})", "/Hamster1_1/Speed: number out of range"},
  };
  for (const Case& c : cases) {
    try {
      HamsterTable t(c.text);
      // Reached only if the constructor let the text through; it records the failure and the loop
      // goes on to the next case.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}
