#pragma once

#include "engine/core/Time.h"
#include "game/core/BigFloat.h"

namespace game {

// The tuning of a time away's pay, in minutes.
struct OfflineTerms {
  int MinMinutes = 3;    // away less than this pays no money
  int LimitMinutes = 0;  // the most minutes that pay money
  int BoxMinutes = 31;   // away this long brings a box (no limit; above 0)
};

// What a time away brings, by the rules alone.
struct OfflinePay {
  std::int64_t Minutes = 0;  // whole minutes away
  int PaidMinutes = 0;       // the minutes money is paid for
  BigFloat Money;            // whole money
  int Boxes = 0;
  // How far past the leave time the pay reaches: the whole minutes away, or the whole time when
  // the limit cut it (what lies beyond the limit is given up).
  engine::Micros PaidUpTo = 0;

  bool Any() const { return Money.Sign() > 0 || Boxes > 0; }
};

// The pay for `away` (from the leave time to now; nothing when it is not positive), with the
// income per second stored at the leave time paid once per minute, rounded halves up, and at most
// `freePlaces` boxes.
OfflinePay ReckonOffline(engine::Micros away, const BigFloat& income, const OfflineTerms& terms,
                         int freePlaces);

}  // namespace game
