#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// Durations are integer microseconds so that fixed-step runs add up exactly.
using Micros = std::int64_t;

// Sums and differences held to the ends of the range instead of wrapping round: clocks add
// durations that come from outside (a replay, an edited save) and may be anything.
constexpr Micros AddSaturating(Micros a, Micros b) {
  Micros sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<Micros>::max() : std::numeric_limits<Micros>::min();
  return sum;
}
constexpr Micros SubtractSaturating(Micros a, Micros b) {
  Micros difference = 0;
  if (__builtin_sub_overflow(a, b, &difference))
    return b < 0 ? std::numeric_limits<Micros>::max() : std::numeric_limits<Micros>::min();
  return difference;
}

// Rounded to the nearest microsecond; beyond what 64 bits hold, the nearest end (not a number: 0).
constexpr Micros SecondsToMicros(double s) {
  const double us = s * 1e6 + (s >= 0 ? 0.5 : -0.5);
  if (us != us) return 0;
  // 2^63 is exactly representable as a double; the largest Micros is not.
  if (us >= 9223372036854775808.0) return std::numeric_limits<Micros>::max();
  if (us <= -9223372036854775808.0) return std::numeric_limits<Micros>::min();
  return static_cast<Micros>(us);
}
constexpr double MicrosToSeconds(Micros us) {
  return static_cast<double>(us) / 1e6;
}

enum class TimeKind { Scaled, Real };

// The frame's view of time. The engine advances it once per frame (frame order, step 2).
class Time {
 public:
  static constexpr Micros kFixedStep = 20'000;
  // A frame after a long stall (a debugger, a minimised window) counts as at most this much,
  // so the game never leaps ahead in one step.
  static constexpr Micros kMaxDelta = 333'333;

  // Advances by one frame of the given real duration; returns the number of fixed steps due.
  int BeginFrame(Micros unscaledDelta);

  double DeltaTime() const { return MicrosToSeconds(delta_); }
  double UnscaledDeltaTime() const { return MicrosToSeconds(unscaledDelta_); }
  Micros DeltaMicros() const { return delta_; }
  Micros UnscaledDeltaMicros() const { return unscaledDelta_; }
  Micros Now(TimeKind kind) const { return kind == TimeKind::Scaled ? time_ : unscaledTime_; }
  double TimeSeconds() const { return MicrosToSeconds(time_); }
  double RealTimeSeconds() const { return MicrosToSeconds(unscaledTime_); }
  Micros FixedTime() const { return fixedTime_; }
  std::uint64_t FrameCount() const { return frameCount_; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Called by the engine around each fixed step it runs.
  void AdvanceFixedStep() { fixedTime_ += kFixedStep; }

 private:
  Micros delta_ = 0, unscaledDelta_ = 0;
  Micros time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  Micros fixedAccumulator_ = 0;
  std::uint64_t frameCount_ = 0;
  float timeScale_ = 1.f;
};

// Where a frame's real duration comes from: the steady clock in a window, a fixed step in tests,
// headless runs and replays.
class IFrameClock {
 public:
  virtual ~IFrameClock() = default;
  // The real time elapsed since the previous call (0 on the first).
  virtual Micros NextFrameDelta() = 0;
};

class SteadyFrameClock final : public IFrameClock {
 public:
  Micros NextFrameDelta() override;

 private:
  std::int64_t last_ = -1;
};

// Frames of exactly 1/rate s on average, in whole microseconds with no drift:
// frame k ends at floor(k * 1e6 / rate).
class FixedFrameClock final : public IFrameClock {
 public:
  explicit FixedFrameClock(int rate = 60) : rate_(rate) {}
  Micros NextFrameDelta() override;

 private:
  int rate_;
  std::int64_t frames_ = -1;
};

}  // namespace engine
