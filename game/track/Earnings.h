#pragma once

#include <vector>

#include "game/core/BigFloat.h"
#include "game/core/GameEnums.h"

namespace game {

// The money sums of the track, apart from where their inputs come from so that each factor can be
// checked on its own. Factors are exact: the decoration factor is tenths, never a float product.
struct Earnings {
  static constexpr int ProfitMagnification = 8;  // every lap and the income
  static constexpr int Profit5X = 5;             // while the profit boost runs
  static constexpr int SpeedUp = 2;              // income only: the speed boost doubles the laps

  // One lap's pay: Profit x 1.1 on a full track x the decorations' factor x 8 (x 5 with the
  // profit boost), to the nearest whole number, halves up.
  static BigFloat Lap(const BigFloat& profit, bool bonusProfit, eFeatureDeco owned, bool profit5X);

  struct Runner {
    BigFloat profit;
    float speed = 0;
  };
  // Income per second of the runners: each earns its Profit every 10 / Speed seconds (the lap
  // time taken in single precision, as the income has always been shown); at least 1, rounded,
  // then the factors in their order, rounded again. No runner earns 0.
  static BigFloat MoneyPer(const std::vector<Runner>& runners, bool bonusProfit, bool speedUp,
                           bool profit5X, eFeatureDeco owned);
};

}  // namespace game
