#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;

enum class LoopType {
  Restart,  // every loop plays from the start again
  Yoyo,     // every other loop plays backwards
};

// What a tween changes. Capture reads the start when the tween starts (after its delay); Apply
// writes eased progress (0 = start, 1 = end, beyond for overshooting eases); Land writes the exact
// end (or the exact start, for a yoyo that finishes on a backward loop).
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  virtual void Capture() = 0;
  virtual void Apply(float progress) = 0;
  virtual void Land(bool atEnd) = 0;

  // Value drivers add their end to the captured start when set.
  bool relative = false;
};

struct TweenSettings {
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;  // used instead of ease when set
  Micros delay = 0;
  int loops = 1;  // plays in all; -1 plays forever
  LoopType loopType = LoopType::Restart;
  TimeKind timeKind = TimeKind::Scaled;
  // Shared so that a callback may replace itself while it runs.
  std::shared_ptr<const std::function<void()>> onUpdate;
  std::function<void()> onComplete;
};

// One tween's clock and state. The manager owns it; handles see it weakly. Its handle's active
// flag is its life: disposing the handle is killing the tween.
class Tween {
 public:
  Tween(std::unique_ptr<TweenDriver> driver, Micros duration);

  // Binds the tween to a node's life; key is what KillTarget compares (the node or a component).
  void Bind(Node& node, const void* key);
  Node* TargetNode() const { return node_; }
  const void* TargetKey() const { return key_; }

  // Advances by delta of the tween's own time kind.
  void Step(Micros delta);
  // Jumps to the end and calls OnComplete, unless the target is gone (then it only stops).
  void Complete();

  bool Alive() const { return handle_.IsActive(); }
  bool Started() const { return started_; }
  const Handle& GetHandle() const { return handle_; }
  TweenSettings& Settings() { return settings_; }
  TweenDriver& Driver() { return *driver_; }

 private:
  bool TargetGone() const;
  void Start();
  void Finish(bool atEnd);
  // Where a finished tween rests: the end, unless an even number of yoyo plays brought it back.
  bool EndsAtEnd() const;

  std::unique_ptr<TweenDriver> driver_;
  TweenSettings settings_;
  Micros duration_;
  Micros elapsed_ = 0;  // since creation, delay included
  bool started_ = false;
  Handle handle_ = Handle::Make();
  bool bound_ = false;
  Node* node_ = nullptr;
  const void* key_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
