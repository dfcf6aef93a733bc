#pragma once

#include "engine/math/Vec.h"

namespace engine {

// Maps canvas units to screen pixels. The canvas is laid out for a reference resolution; on
// another screen it scales by a blend of the width and height ratios (match 0 follows the width,
// 1 the height), blended in log space so that doubling and halving weigh the same.
// Canvas positions are measured from the screen's centre, y up.
class CanvasScaler {
 public:
  void SetReference(Vec2 resolution, float match) {
    reference_ = resolution;
    match_ = match < 0 ? 0 : match > 1 ? 1 : match;
  }
  void SetScreenSize(int widthPx, int heightPx) {
    w_ = widthPx;
    h_ = heightPx;
  }
  Vec2 Reference() const { return reference_; }
  float Match() const { return match_; }
  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas's size in its own units on this screen.
  Vec2 CanvasSize() const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  Vec2 ScreenToCanvas(Vec2 screenPx) const;

 private:
  Vec2 reference_{1080, 1920};
  float match_ = 0.5f;
  int w_ = 540, h_ = 960;
};

}  // namespace engine
