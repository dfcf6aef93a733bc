#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Tween::Tween(std::unique_ptr<TweenDriver> driver, Micros duration)
    : driver_(std::move(driver)), duration_(std::max<Micros>(1, duration)) {}

void Tween::Bind(Node& node, const void* key) {
  bound_ = true;
  node_ = &node;
  key_ = key;
  life_ = node.Lifetime();
}

bool Tween::TargetGone() const {
  // The weak pointer first: a freed node must not be touched at all.
  return bound_ && (life_.expired() || node_->IsDestroyPending());
}

void Tween::Start() {
  started_ = true;
  driver_->Capture();
}

bool Tween::EndsAtEnd() const {
  return !(settings_.loopType == LoopType::Yoyo && settings_.loops > 0 && settings_.loops % 2 == 0);
}

void Tween::Step(Micros delta) {
  if (TargetGone()) {
    handle_.Dispose();
    return;
  }
  elapsed_ += delta;
  if (!started_) {
    if (elapsed_ < settings_.delay) return;
    Start();
  }
  const Micros played = elapsed_ - settings_.delay;
  if (settings_.loops >= 0 && played >= duration_ * std::max(1, settings_.loops)) {
    Finish(EndsAtEnd());
    return;
  }
  const Micros loop = played / duration_;
  float t = static_cast<float>(double(played % duration_) / double(duration_));
  if (settings_.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.f - t;
  driver_->Apply(settings_.curve ? settings_.curve->Evaluate(t) : ApplyEase(settings_.ease, t));
  if (auto update = settings_.onUpdate) (*update)();
}

void Tween::Complete() {
  if (!Alive()) return;
  if (TargetGone()) {
    handle_.Dispose();
    return;
  }
  if (!started_) Start();
  Finish(EndsAtEnd());
}

void Tween::Finish(bool atEnd) {
  driver_->Land(atEnd);
  // Finished before the callbacks run, so that they see the tween as done and may kill, complete
  // or create tweens freely.
  handle_.MarkFinished();
  if (auto update = settings_.onUpdate) (*update)();
  if (auto done = std::move(settings_.onComplete)) done();
}

}  // namespace engine
