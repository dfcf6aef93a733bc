/*
 * Turns a time away into paid minutes, money, boxes and the point paid up to, from its arguments
 * alone.
 */
#include "game/offline/OfflinePay.h"

#include <algorithm>

namespace game {

namespace {
constexpr engine::Micros kMinute = 60'000'000;
}  // namespace

OfflinePay ReckonOffline(engine::Micros away, const BigFloat& income, const OfflineTerms& terms,
                         int freePlaces) {
  OfflinePay pay;
  if (away <= 0) return pay;
  pay.Minutes = away / kMinute;
  if (pay.Minutes >= terms.MinMinutes)
    pay.PaidMinutes = int(std::min<std::int64_t>(pay.Minutes, terms.LimitMinutes));
  pay.Money = (income * BigFloat(pay.PaidMinutes)).Round();
  if (pay.Money.Sign() < 0) pay.Money = BigFloat(0);
  pay.Boxes =
      terms.BoxMinutes > 0
          ? int(std::min<std::int64_t>(pay.Minutes / terms.BoxMinutes, std::max(freePlaces, 0)))
          : 0;
  // Under the limit, the unfinished minute stays unpaid: 100.5 minutes away reaches 100. With a
  // limit of 240, 250.5 minutes are used up whole.
  pay.PaidUpTo = pay.Minutes > terms.LimitMinutes ? away : pay.Minutes * kMinute;
  return pay;
}

}  // namespace game
