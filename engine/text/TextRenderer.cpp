/*
 * Draws a text in the world in two steps: the layout is made in pixels at the camera's scale, then
 * the placement carries those pixels through the node's transform to the screen.
 */
#include "engine/text/TextRenderer.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/text/FontLibrary.h"

namespace engine {

TextRenderer::TextRenderer(std::string text, TextSettings settings, std::string layer, int order)
    : TextContent(std::move(text), std::move(settings)), layer_(std::move(layer)), order_(order) {}

void TextRenderer::OnDestroy() {
  ReleaseText();
}

const TextLayout& TextRenderer::Layout(FontLibrary& fonts, const Camera& camera) {
  const float ppu = camera.PixelsPerUnit();
  return block_.Layout(fonts, box_ * ppu, ppu);
}

TextPlacement TextRenderer::Placement(const Camera& camera) const {
  const float ppu = camera.PixelsPerUnit();
  const Mat4& m = GetNode().LocalToWorld();
  // Layout pixels run right and down from the box's top left; the node's space runs up.
  auto toScreen = [&](float px, float py) {
    // With a 4 by 2 box at 100 pixels per unit, pixel (0, 0) is local (-2, 1) and pixel (400, 200)
    // is (2, -1).
    const Vec2 local{-box_.x * 0.5f + px / ppu, box_.y * 0.5f - py / ppu};
    return camera.WorldToScreen(m.MultiplyPoint(Vec3(local)).xy());
  };
  TextPlacement p;
  p.origin = toScreen(0, 0);
  // Each axis is the screen step of one layout pixel, taken before the origin is rounded so that
  // rounding cannot skew it.
  p.xAxis = toScreen(1, 0) - p.origin;
  p.yAxis = toScreen(0, 1) - p.origin;
  p.origin = {std::round(p.origin.x), std::round(p.origin.y)};  // sharp edges when unrotated
  return p;
}

void TextRenderer::Draw(RenderContext& ctx) {
  FontLibrary* fonts = FontsForDrawing("text");
  if (!fonts) return;
  Layout(*fonts, ctx.camera);
  block_.Draw(ctx.renderer, *fonts, Placement(ctx.camera), alpha_);
}

}  // namespace engine
