#pragma once

#include "game/core/BigFloat.h"

namespace game {

// What one paid tap on the bonus runner is worth, apart from where its inputs come from.
struct BonusPay {
  static constexpr int Magnification = 8;  // as a lap's
  static constexpr int SpeedUp = 2;        // while the speed boost runs
  static constexpr int MultipleCount = 6;  // randomAdd: 1.0, 1.1 ... 1.5

  // randomAdd[index], exact tenths (index 0 to 5; outside, the nearest end).
  static BigFloat Multiple(int index);
  // The best kind's Profit x 8, x 2 under the speed boost: the pay before the random factor.
  // No decoration, full-track or profit-boost factor applies.
  static BigFloat Base(const BigFloat& profit, bool speedUp);
};

}  // namespace game
