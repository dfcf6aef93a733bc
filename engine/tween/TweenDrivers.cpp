/*
 * Reads a property's start value and writes blended or exact values back. With relative set,
 * Capture() turns the stored offset into an absolute end in place, so it must run exactly once,
 * before any write.
 */
#include "engine/tween/TweenDrivers.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {
float& AxisOf(Vec3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
}  // namespace

void NodeVectorDriver::Capture() {
  start_ = (node_.*get_)();
  if (relative) {
    if (axis_ == kAllAxes)
      end_ = start_ + end_;
    else
      AxisOf(end_, axis_) += AxisOf(start_, axis_);
  }
}

void NodeVectorDriver::Write(Vec3 v) {
  if (axis_ == kAllAxes) {
    (node_.*set_)(v);
    return;
  }
  // Read afresh for each write, so that tweens on x and y of the same node keep each other's
  // progress.
  Vec3 now = (node_.*get_)();
  AxisOf(now, axis_) = AxisOf(v, axis_);
  (node_.*set_)(now);
}

void NodeVectorDriver::Apply(float progress) {
  Write(Lerp(start_, end_, progress));
}

void NodeVectorDriver::Land(bool atEnd) {
  Write(atEnd ? end_ : start_);
}

void AlphaDriver::Capture() {
  start_ = target_.GetAlpha();
  if (relative) end_ += start_;
}

void FloatDriver::Capture() {
  start_ = get_();
  if (relative) end_ += start_;
}

}  // namespace engine
