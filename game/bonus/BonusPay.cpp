/*
 * Works out a paid tap's factors in BigFloat: index 3 gives 13 / 10 = 1.3, and index 9 is held to
 * 5, giving 1.5.
 */
#include "game/bonus/BonusPay.h"

#include <algorithm>

namespace game {

BigFloat BonusPay::Multiple(int index) {
  return BigFloat(10 + std::clamp(index, 0, MultipleCount - 1)) / BigFloat(10);
}

BigFloat BonusPay::Base(const BigFloat& profit, bool speedUp) {
  BigFloat pay = profit * BigFloat(Magnification);
  if (speedUp) pay *= BigFloat(SpeedUp);
  return pay;
}

}  // namespace game
