/*
 * Forwards chained options to a tween that the handle holds only weakly. Each setter locks the
 * tween through Live() and changes it, or does nothing once it is finished, killed or freed;
 * either way it returns the same handle, so a chain never breaks.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<Tween> TweenHandle::Live() const {
  auto t = tween_.lock();
  return t && t->Alive() ? t : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto t = Live()) {
    t->Settings().ease = ease;
    // Tween::Step prefers a curve whenever one is set, so a leftover curve would hide the new
    // ease.
    t->Settings().curve.reset();
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(AnimationCurve curve) {
  if (auto t = Live()) t->Settings().curve = std::move(curve);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Negative and NaN seconds fail the comparison and mean no delay.
  if (auto t = Live()) t->Settings().delay = seconds > 0 ? SecondsToMicros(seconds) : 0;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto t = Live()) {
    // Any negative count becomes -1, forever; 0 is kept but plays once, since Tween::Step raises
    // it to 1.
    t->Settings().loops = loops < 0 ? -1 : loops;
    t->Settings().loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetTimeKind(TimeKind kind) {
  if (auto t = Live()) t->Settings().timeKind = kind;
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  // Only before the start: the end is resolved when the start is captured.
  if (auto t = Live(); t && !t->Started()) t->Driver().relative = relative;
  return *this;
}

TweenHandle& TweenHandle::BindTo(Node& node) {
  if (auto t = Live()) t->Bind(node, &node);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (auto t = Live())
    t->Settings().onUpdate =
        fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (auto t = Live()) t->Settings().onComplete = std::move(fn);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (!complete) {
    // Only marks the tween dead; the manager drops it in a later sweep.
    handle_.Dispose();
    return;
  }
  // Held for the call: OnComplete may drop the manager's reference.
  if (auto t = Live()) t->Complete();
}

}  // namespace engine
