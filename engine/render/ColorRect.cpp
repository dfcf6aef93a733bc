/*
 * Carries the rectangle's four corners through the node's transform and the camera, so the quad is
 * filled in screen pixels.
 */
#include "engine/render/ColorRect.h"

#include "engine/scene/Node.h"

namespace engine {

void ColorRect::Draw(RenderContext& ctx) {
  const Mat4& m = GetNode().LocalToWorld();
  Vec2 h = size_ * 0.5f;
  const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  Vec2 screen[4];
  for (int i = 0; i < 4; ++i)
    screen[i] = ctx.camera.WorldToScreen(m.MultiplyPoint(Vec3(local[i])).xy());
  ctx.renderer.FillQuad(screen, color_);
}

}  // namespace engine
