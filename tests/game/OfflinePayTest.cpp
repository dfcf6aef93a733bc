// The rules of a time away's pay, on their own: what the minutes, the income, the tuning and the
// free places bring, and how far the leave time moves.
#include <gtest/gtest.h>

#include "game/offline/OfflinePay.h"
#include "support/CaseName.h"

using namespace game;

namespace {

constexpr engine::Micros kSecond = 1'000'000, kMinute = 60 * kSecond, kYear = 525'960 * kMinute;
constexpr OfflineTerms kToday{3, 540, 31};  // today's ValueTable

struct PayCase {
  const char* name;
  engine::Micros away;
  const char* income;
  OfflineTerms terms;
  int freePlaces;
  int paidMinutes;
  long long money;
  int boxes;
  engine::Micros paidUpTo;
};

class OfflinePayRules : public testing::TestWithParam<PayCase> {};

}  // namespace

TEST_P(OfflinePayRules, PayTheMinutesUpToTheLimitAndBoxesForTheFreePlaces) {
  const PayCase& c = GetParam();
  const OfflinePay pay = ReckonOffline(c.away, BigFloat::Parse(c.income), c.terms, c.freePlaces);
  EXPECT_EQ(pay.PaidMinutes, c.paidMinutes);
  EXPECT_EQ(pay.Money, BigFloat(c.money));
  EXPECT_EQ(pay.Boxes, c.boxes);
  EXPECT_EQ(pay.PaidUpTo, c.paidUpTo);
  EXPECT_EQ(pay.Any(), c.money > 0 || c.boxes > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Offline, OfflinePayRules,
    testing::Values(
        PayCase{"NotAway", 0, "7", kToday, 2, 0, 0, 0, 0},
        PayCase{"ClockSetBack", -60 * kMinute, "7", kToday, 2, 0, 0, 0, 0},
        PayCase{"JustBelowTheMinimum", 3 * kMinute - 1, "7", kToday, 2, 0, 0, 0, 2 * kMinute},
        PayCase{"TheMinimum", 3 * kMinute, "7", kToday, 2, 3, 21, 0, 3 * kMinute},
        // The minute begun is not paid, and stays for the next time away.
        PayCase{"ABegunMinuteCarries", 10 * kMinute + 40 * kSecond, "7", kToday, 2, 10, 70, 0,
                10 * kMinute},
        PayCase{"ABox", 31 * kMinute, "7", kToday, 2, 31, 217, 1, 31 * kMinute},
        PayCase{"BoxesUpToTheFreePlaces", 124 * kMinute, "7", kToday, 2, 124, 868, 2,
                124 * kMinute},
        PayCase{"NoFreePlace", 124 * kMinute, "7", kToday, 0, 124, 868, 0, 124 * kMinute},
        PayCase{"TheLimit", 540 * kMinute, "7", kToday, 20, 540, 3780, 17, 540 * kMinute},
        // Past the limit the time beyond it is given up: the leave time moves to now.
        PayCase{"PastTheLimit", 541 * kMinute + 30 * kSecond, "7", kToday, 20, 540, 3780, 17,
                541 * kMinute + 30 * kSecond},
        PayCase{"TenThousandYears", 10'000 * kYear, "7", kToday, 15, 540, 3780, 15, 10'000 * kYear},
        // An income of 0 pays nothing, yet the boxes come.
        PayCase{"NoIncome", 62 * kMinute, "0", kToday, 5, 62, 0, 2, 62 * kMinute},
        // Whole money, halves up.
        PayCase{"HalvesRoundUp", 3 * kMinute, "1.5", kToday, 2, 3, 5, 0, 3 * kMinute},
        // A box sooner than any money: the box alone, and the time it took is paid for.
        PayCase{"ABoxBeforeTheMinimum", 6 * kMinute, "7", OfflineTerms{10, 540, 5}, 2, 0, 0, 1,
                6 * kMinute}),
    testing_support::CaseName{});
