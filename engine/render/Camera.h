#pragma once

#include "engine/math/Vec.h"

namespace engine {

// Orthographic camera: it shows halfHeight world units above and below its position; the width
// follows the screen's aspect. Screen pixels have their origin top left with y down; world y grows
// upwards.
class Camera {
 public:
  void SetScreenSize(int widthPx, int heightPx);
  int ScreenWidth() const { return w_; }
  int ScreenHeight() const { return h_; }
  void SetHalfHeight(float units) { halfHeight_ = units > 0 ? units : halfHeight_; }
  float HalfHeight() const { return halfHeight_; }
  float HalfWidth() const { return halfHeight_ * Aspect(); }
  float Aspect() const { return h_ > 0 ? float(w_) / float(h_) : 1.f; }
  void SetPosition(Vec2 p) { position_ = p; }
  Vec2 Position() const { return position_; }
  // Screen pixels per world unit.
  float PixelsPerUnit() const { return h_ > 0 ? float(h_) / (2.f * halfHeight_) : 1.f; }

  Vec2 ScreenToWorld(Vec2 screenPx) const;
  Vec2 WorldToScreen(Vec2 world) const;

 private:
  int w_ = 540, h_ = 960;
  float halfHeight_ = 5.f;
  Vec2 position_{};
};

}  // namespace engine
