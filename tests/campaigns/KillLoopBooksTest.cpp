// The kill loop's books (tools/campaigns/KillLoopPlay.h): after a kill, the record the next start
// reads is held to the log the killed game left, in the lines the game writes. Less money than
// the last acknowledged save is progress kept whole when a purchase saved since holds it (the
// kill fell between the purchase's save and its "Saved" line); it is a loss when the purchase is
// missing, stored in part, or the save went back.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KillLoopPlay.h"
#include "support/CaseName.h"
#include "support/KillLoopBooks.h"

using testing_support::GameLevels;

namespace {

// An acknowledged save of the store, as the game logs it, with the money it holds.
std::string Ack(const char* money) {
  return fmt::format(
      "Saved GameSave1 and GameSave2 (1392 bytes, closed 2027-01-04T07:37:14.530134+01:00, level "
      "3, money {})",
      money);
}

// A start of two Hamster1_1 and one Hamster1_2 (worth four level-1 hamsters), with money.
const kill_loop::Holding kStart{4, 0, game::BigFloat(1000000)};

struct BooksCase {
  const char* name;
  std::vector<std::string> log;
  kill_loop::Holding stored;
  const char* fault;  // "" when the books allow the record; else a part of what they say
};

class KillLoopBooks : public testing::TestWithParam<BooksCase> {};

TEST_P(KillLoopBooks, AllowExactlyTheRecordsTheLogLeaves) {
  const BooksCase& c = GetParam();
  std::string log;
  for (const std::string& line : c.log)
    log += fmt::format("2027-01-04 06:37:05.801 [info] {}\n", line);
  const std::string said =
      kill_loop::Audit(c.stored, kill_loop::ReadBooks(log, kStart, GameLevels()));
  if (std::string(c.fault).empty())
    EXPECT_EQ(said, "");
  else
    EXPECT_NE(said.find(c.fault), std::string::npos) << said;
}

using game::BigFloat;
const std::string kBuy = "Bought Hamster1_1 for 300";
constexpr const char* kNoMoment = "which no moment since the last acknowledged save allows";
// A shop purchase, saved, then its upgrade: the bought hamster leaves for a box of the next kind.
const std::vector<std::string> kUpgrade = {
    Ack("1000000"), "Bought Hamster1_2 for 990", Ack("999010"),
    "Upgraded Hamster1_2 on place 1 to Hamster1_3", "A box of Hamster1_3 on place 3"};

INSTANTIATE_TEST_SUITE_P(
    KillLoop, KillLoopBooks,
    testing::Values(
        // A quick-buy saved whole, killed before its "Saved" line: less money, the hamster and
        // the count with it.
        BooksCase{
            "purchase_saved_before_its_line", {Ack("1000000"), kBuy}, {5, 1, BigFloat(999700)}, ""},
        BooksCase{"purchase_and_laps_since", {Ack("1000000"), kBuy}, {5, 1, BigFloat(999750)}, ""},
        BooksCase{"purchase_not_yet_saved", {Ack("1000000"), kBuy}, {4, 0, BigFloat(1000000)}, ""},
        BooksCase{"money_gone_without_the_hamster",
                  {Ack("1000000"), kBuy},
                  {4, 1, BigFloat(999700)},
                  kNoMoment},
        BooksCase{"hamster_without_its_count",
                  {Ack("1000000"), kBuy},
                  {5, 0, BigFloat(999700)},
                  kNoMoment},
        BooksCase{"paid_more_than_the_price",
                  {Ack("1000000"), kBuy},
                  {5, 1, BigFloat(999699)},
                  kNoMoment},
        BooksCase{"purchase_lost_after_its_save",
                  {kBuy, Ack("999700")},
                  {4, 0, BigFloat(1000000)},
                  kNoMoment},
        // Laps earned 500 by the last save; the record read first is an older one.
        BooksCase{"save_rolled_back",
                  {Ack("1000200"), Ack("1000500")},
                  {4, 0, BigFloat(1000200)},
                  kNoMoment},
        BooksCase{"acknowledged_with_money_missing",
                  {kBuy, Ack("999000")},
                  {5, 1, BigFloat(999000)},
                  "a save acknowledged with money 999000"},
        BooksCase{"sale_saved_before_its_line",
                  {Ack("1000000"), "Sold Hamster1_2 for 450"},
                  {2, 0, BigFloat(1000450)},
                  ""},
        BooksCase{"sale_without_its_money",
                  {Ack("1000000"), "Sold Hamster1_2 for 450"},
                  {2, 0, BigFloat(1000000)},
                  kNoMoment},
        BooksCase{"reward_saved_before_its_line",
                  {Ack("1000000"), "Level 4 reached: reward 120"},
                  {4, 0, BigFloat(1000120)},
                  ""},
        // The shop: a purchase at a discount, a free box, an upgrade of what was bought.
        BooksCase{"discounted_shop_purchase",
                  {Ack("1000000"), "Bought Hamster1_2 for 792"},
                  {6, 1, BigFloat(999208)},
                  ""},
        BooksCase{"free_box",
                  {Ack("1000000"), "A box of Hamster1_2 on place 4"},
                  {6, 0, BigFloat(1000000)},
                  ""},
        BooksCase{"free_box_counted_as_a_purchase",
                  {Ack("1000000"), "A box of Hamster1_2 on place 4"},
                  {6, 1, BigFloat(1000000)},
                  kNoMoment},
        BooksCase{"upgrade", kUpgrade, {8, 1, BigFloat(999010)}, ""},
        BooksCase{"upgrade_not_yet_saved", kUpgrade, {6, 1, BigFloat(999010)}, ""},
        BooksCase{
            "upgrade_keeping_the_bought_hamster", kUpgrade, {10, 1, BigFloat(999010)}, kNoMoment},
        BooksCase{"upgrade_losing_both", kUpgrade, {4, 1, BigFloat(999010)}, kNoMoment}),
    testing_support::CaseName{});

}  // namespace
