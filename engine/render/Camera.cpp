/*
 * Converts points between screen pixels and world units around the screen centre, which shows the
 * camera's position.
 */
#include "engine/render/Camera.h"

namespace engine {

void Camera::SetScreenSize(int widthPx, int heightPx) {
  // A zero or negative side keeps its previous value.
  if (widthPx > 0) w_ = widthPx;
  if (heightPx > 0) h_ = heightPx;
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
  float ppu = PixelsPerUnit();
  return {position_.x + (s.x - w_ * 0.5f) / ppu, position_.y - (s.y - h_ * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 p) const {
  float ppu = PixelsPerUnit();
  return {w_ * 0.5f + (p.x - position_.x) * ppu, h_ * 0.5f - (p.y - position_.y) * ppu};
}

}  // namespace engine
