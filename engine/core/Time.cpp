/*
 * Turns measured or fixed frame durations into clamped real time, scaled time and a count of fixed
 * steps, all in integer microseconds.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>

namespace engine {

int Time::BeginFrame(Micros unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  if (unscaledDelta > kMaxDelta) unscaledDelta = kMaxDelta;
  unscaledDelta_ = unscaledDelta;
  delta_ = timeScale_ == 1.f
               ? unscaledDelta
               : static_cast<Micros>(std::llround(unscaledDelta * double(timeScale_)));
  unscaledTime_ += unscaledDelta_;
  time_ += delta_;
  ++frameCount_;
  // Fixed steps follow scaled time, as physics does.
  fixedAccumulator_ += delta_;
  int steps = 0;
  // A remainder below kFixedStep carries over: two frames of 16'666 at scale 1 return 0 steps,
  // then 1, leaving 13'332.
  while (fixedAccumulator_ >= kFixedStep) {
    fixedAccumulator_ -= kFixedStep;
    ++steps;
  }
  return steps;
}

Micros SteadyFrameClock::NextFrameDelta() {
  auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count();
  Micros d = last_ < 0 ? 0 : now - last_;
  last_ = now;
  return d;
}

Micros FixedFrameClock::NextFrameDelta() {
  ++frames_;
  // Subtracting rounded-down end times spreads the remainder: at rate 60 the deltas run 16'666,
  // 16'667, 16'667.
  return (frames_ + 1) * 1'000'000 / rate_ - frames_ * 1'000'000 / rate_;
}

}  // namespace engine
