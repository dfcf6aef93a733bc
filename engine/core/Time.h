#pragma once

#include <cstdint>

namespace engine {

// Durations are integer microseconds so that fixed-step runs add up exactly.
using Micros = std::int64_t;

constexpr Micros SecondsToMicros(double s) {
  return static_cast<Micros>(s * 1e6 + (s >= 0 ? 0.5 : -0.5));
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
