#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;

// What every tween call returns: options to chain, and the means to stop the tween.
//
//   Tweens().Move(coin, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(fn);
//
// Options are meant for the frame the tween is made in; the tween reads them as it runs. Copies
// share the tween. Dropping every copy leaves the tween running; Dispose() kills it. Once the
// tween is over, the options do nothing and IsActive() is false.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(const std::shared_ptr<Tween>& tween)
      : tween_(tween), handle_(tween->GetHandle()) {}

  TweenHandle& SetEase(Ease ease);
  // Eases by the curve sampled over 0..1 instead.
  TweenHandle& SetEase(AnimationCurve curve);
  // Seconds (of the tween's time kind) before it starts and captures its start values.
  TweenHandle& SetDelay(float seconds);
  // Plays in all; -1 plays forever (it never completes unless completed by hand).
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real time keeps running while the game's time scale is 0 (pause menus, popups).
  TweenHandle& SetTimeKind(TimeKind kind);
  // Treats the end value as an offset from the start (value tweens only).
  TweenHandle& SetRelative(bool relative = true);
  // Ties a count or getter/setter tween to a node: it stops with the node and KillTarget finds it.
  TweenHandle& BindTo(Node& node);
  // After every advance that changed the target, the last one included.
  TweenHandle& OnUpdate(std::function<void()> fn);
  // Once, when the tween finishes or is completed; never when it is killed or its node dies.
  TweenHandle& OnComplete(std::function<void()> fn);

  // Stops where it is; OnComplete does not run.
  void Dispose() const { handle_.Dispose(); }
  // Stops; with complete, first jumps to the end and runs OnComplete.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }

  // True while running or waiting out its delay.
  bool IsActive() const { return handle_.IsActive(); }
  bool IsEmpty() const { return handle_.IsEmpty(); }
  // For HandleBag and other holders of plain handles.
  const Handle& GetHandle() const { return handle_; }
  operator Handle() const { return handle_; }  // NOLINT: a tween handle is a handle

 private:
  // The tween, while it is still running.
  std::shared_ptr<Tween> Live() const;

  std::weak_ptr<Tween> tween_;
  Handle handle_;
};

}  // namespace engine
