/*
 * Places a sprite in the world and draws it through a camera. Each draw works out the corners
 * afresh from the sprite's size, pivot, flips and node matrix, projects them and hands them to the
 * quad functions. A load finishes in a callback that replaces the sprite, so one still in flight
 * is cancelled when a sprite is set directly or the component is destroyed.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void SpriteRenderer::SetSprite(SpritePtr sprite) {
  request_.Cancel();
  sprite_ = std::move(sprite);
}

void SpriteRenderer::SetSprite(const std::string& address) {
  request_.Start(address, [this](SpritePtr s) { sprite_ = std::move(s); });
}

void SpriteRenderer::SetSpriteFromAtlas(const std::string& atlas, const std::string& name) {
  request_.Start(atlas, name, [this](SpritePtr s) { sprite_ = std::move(s); });
}

Color SpriteRenderer::GetColor() const {
  Color c = tint_;
  // Rounded, not truncated: alpha 0.5 gives 127.5 and so 128, and a byte stored by SetColor comes
  // back unchanged.
  c.a = static_cast<std::uint8_t>(std::lround(alpha_ * 255.f));
  return c;
}

void SpriteRenderer::SetColor(Color c) {
  tint_ = c;
  alpha_ = float(c.a) / 255.f;
}

void SpriteRenderer::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.f, 1.f);
}

SortKey SpriteRenderer::GetSortKey() const {
  return {SortingLayers::IndexOf(layer_), order_};
}

bool SpriteRenderer::WorldCorners(Vec2 (&out)[4]) const {
  if (!sprite_) return false;
  const Vec2 size = sprite_->WorldSize();
  // The rect around the pivot; a flip mirrors it about the pivot, so the node's origin stays on
  // the same point of the picture.
  float left = -sprite_->pivot.x * size.x, right = left + size.x;
  float bottom = -sprite_->pivot.y * size.y, top = bottom + size.y;
  // Swapping and negating keeps left below right: pivot 0.25 and width 4 span -1 to 3, flipped -3
  // to 1. The corners so keep their order, and the picture itself is mirrored by the flips Draw
  // passes on.
  if (flipX_) std::swap(left, right), left = -left, right = -right;
  if (flipY_) std::swap(bottom, top), bottom = -bottom, top = -top;
  const Mat4& m = GetNode().LocalToWorld();
  const Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(Vec3(local[i])).xy();
  return true;
}

bool SpriteRenderer::ScreenCorners(const Camera& camera, Vec2 (&out)[4]) const {
  Vec2 world[4];
  if (!WorldCorners(world)) return false;
  for (int i = 0; i < 4; ++i) out[i] = camera.WorldToScreen(world[i]);
  return true;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  Color tint = GetColor();
  if (tint.a == 0) return;
  Vec2 screen[4];
  if (ScreenCorners(ctx.camera, screen))
    DrawSpriteQuad(ctx.renderer, *sprite_, screen, tint, flipX_, flipY_);
}

void SpriteRenderer::Prepare(RenderContext& ctx) {
  Vec2 screen[4];
  // Alpha is not checked here, so a fully transparent sprite is prepared too.
  if (ScreenCorners(ctx.camera, screen)) PrepareSpriteQuad(*sprite_, screen);
}

void SpriteRenderer::OnDestroy() {
  request_.Cancel();
  if (Engine::HasCurrent()) Tweens().KillTarget(static_cast<IAlphaTarget*>(this));
}

}  // namespace engine
