#include "app/FramePacer.h"

#include <algorithm>

namespace app {
namespace {

constexpr int kDefaultRate = 60;
// A refresh counts as come this much early: timers and vsync jitter by a fraction of a millisecond.
constexpr engine::Micros kSlack = 1'000;

}  // namespace

FramePacer::FramePacer(int updatesPerSecond, int displayHz) : rate_(kDefaultRate) {
  SetUpdateRate(updatesPerSecond);
  SetDisplayRate(displayHz);
}

void FramePacer::SetUpdateRate(int updatesPerSecond) {
  const int rate = updatesPerSecond > 0 ? updatesPerSecond : kDefaultRate;
  if (rate == rate_) return;
  // Start counting afresh from the steps already due, at the new length.
  const engine::Micros base = StepEnd(due_);
  now_ -= base;
  nextDraw_ -= base;
  handedOut_ -= due_;
  due_ = 0;
  rate_ = rate;
}

void FramePacer::SetDisplayRate(int displayHz) {
  frameInterval_ = 1'000'000 / (displayHz > 0 ? displayHz : kDefaultRate);
}

engine::Micros FramePacer::StepEnd(std::int64_t k) const {
  return k * 1'000'000 / rate_;
}

FramePacer::Plan FramePacer::Advance(engine::Micros real, bool visible, bool paused) {
  if (paused) return {};
  real = std::max<engine::Micros>(real, 0);
  now_ += real;
  Plan plan;
  while (StepEnd(due_ + 1) <= now_ && plan.steps < kMaxCatchUp) {
    ++due_;
    ++plan.steps;
  }
  // Still behind after catching up as far as it may: that time is not made good.
  if (StepEnd(due_ + 1) <= now_) {
    const engine::Micros dropped = now_ - StepEnd(due_);
    now_ -= dropped;
    nextDraw_ -= dropped;
  }
  // Refreshes come on a fixed grid: a loop that wakes a little late one turn and on time the
  // next still draws once a refresh, where counting from the last draw would skip every other.
  if (plan.steps > 0 && visible && now_ + kSlack >= nextDraw_) {
    plan.draw = true;
    while (nextDraw_ <= now_ + kSlack) nextDraw_ += frameInterval_;
  }
  return plan;
}

engine::Micros FramePacer::NextStep() {
  const engine::Micros length = StepEnd(handedOut_ + 1) - StepEnd(handedOut_);
  ++handedOut_;
  return length;
}

engine::Micros FramePacer::UntilNextStep() const {
  return std::max<engine::Micros>(StepEnd(due_ + 1) - now_, 0);
}

}  // namespace app
