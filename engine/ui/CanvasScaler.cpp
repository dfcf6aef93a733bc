/*
 * Derives one pixels-per-unit factor from the screen and reference sizes and converts sizes and
 * points with it.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor() const {
  // A factor of 1 for an empty size keeps log2 and the divisions below finite.
  if (reference_.x <= 0 || reference_.y <= 0 || w_ <= 0 || h_ <= 0) return 1.f;
  float lw = std::log2(float(w_) / reference_.x);
  float lh = std::log2(float(h_) / reference_.y);
  // Ratios 2 and 0.5 at match 0.5 average to log 0, a factor of 1; a plain mean would give 1.25.
  return std::exp2(Lerp(lw, lh, match_));
}

Vec2 CanvasScaler::CanvasSize() const {
  float s = ScaleFactor();
  return {float(w_) / s, float(h_) / s};
}

Vec2 CanvasScaler::CanvasToScreen(Vec2 c) const {
  float s = ScaleFactor();
  return {w_ * 0.5f + c.x * s, h_ * 0.5f - c.y * s};
}

Vec2 CanvasScaler::ScreenToCanvas(Vec2 p) const {
  float s = ScaleFactor();
  return {(p.x - w_ * 0.5f) / s, (h_ * 0.5f - p.y) / s};
}

}  // namespace engine
