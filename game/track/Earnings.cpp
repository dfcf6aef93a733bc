/*
 * Computes what one lap pays and what all runners earn per second, from plain inputs and without
 * any state of its own.
 */
#include "game/track/Earnings.h"

#include "game/presentation/BackgroundSystem.h"

namespace game {
namespace {

const BigFloat& FullTrackBonus() {
  // Built as a quotient because 1.1 has no exact binary float value.
  static const BigFloat bonus = BigFloat(11) / BigFloat(10);
  return bonus;
}

}  // namespace

BigFloat Earnings::Lap(const BigFloat& profit, bool bonusProfit, eFeatureDeco owned,
                       bool profit5X) {
  // Rounds once, at the end: a profit of 7 with the full track bonus and a decoration factor of 1
  // gives 7 x 1.1 x 8 = 61.6, paid as 62.
  BigFloat pay = profit;
  if (bonusProfit) pay *= FullTrackBonus();
  pay *= BackgroundSystem::ProfitFactor(owned);
  pay *= BigFloat(ProfitMagnification);
  if (profit5X) pay *= BigFloat(Profit5X);
  return pay.Round();
}

BigFloat Earnings::MoneyPer(const std::vector<Runner>& runners, bool bonusProfit, bool speedUp,
                            bool profit5X, eFeatureDeco owned) {
  if (runners.empty()) return BigFloat(0);
  BigFloat sum;
  for (const Runner& r : runners) {
    // A kind that does not move earns nothing (and is no division by zero).
    if (!(r.speed > 0)) continue;
    // A speed of 2 means a lap of 5 seconds, so a profit of 50 adds 10 per second.
    const float lapSeconds = 10.f / r.speed;
    sum += r.profit / BigFloat::FromFloat(lapSeconds);
  }
  if (sum < BigFloat(1)) sum = BigFloat(1);
  BigFloat per = sum.Round();
  if (bonusProfit) per *= FullTrackBonus();
  if (speedUp) per *= BigFloat(SpeedUp);
  if (profit5X) per *= BigFloat(Profit5X);
  per *= BigFloat(ProfitMagnification);
  per *= BackgroundSystem::ProfitFactor(owned);
  return per.Round();
}

}  // namespace game
