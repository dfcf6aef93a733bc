#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/text/FontLibrary.h"

namespace engine {

TextRenderer::TextRenderer(std::string text, TextSettings settings, std::string layer, int order)
    : layer_(std::move(layer)), order_(order) {
  block_.SetText(std::move(text));
  block_.SetSettings(std::move(settings));
}

void TextRenderer::SetIcons(std::vector<SpritePtr> icons) {
  iconLoads_.Cancel();
  block_.SetIcons(std::move(icons));
}

void TextRenderer::LoadIcons(const std::vector<std::string>& names, const std::string& atlas) {
  block_.SetIcons(std::vector<SpritePtr>(names.size()));
  iconLoads_.Start(names, atlas,
                   [this](std::size_t i, SpritePtr s) { block_.SetIcon(i, std::move(s)); });
}

void TextRenderer::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.f, 1.f);
}

void TextRenderer::OnDestroy() {
  iconLoads_.Cancel();
  if (Engine::HasCurrent()) Tweens().KillTarget(static_cast<IAlphaTarget*>(this));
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
    const Vec2 local{-box_.x * 0.5f + px / ppu, box_.y * 0.5f - py / ppu};
    return camera.WorldToScreen(m.MultiplyPoint(Vec3(local)).xy());
  };
  TextPlacement p;
  p.origin = toScreen(0, 0);
  p.xAxis = toScreen(1, 0) - p.origin;
  p.yAxis = toScreen(0, 1) - p.origin;
  p.origin = {std::round(p.origin.x), std::round(p.origin.y)};  // sharp edges when unrotated
  return p;
}

void TextRenderer::Draw(RenderContext& ctx) {
  FontLibrary* fonts = FontLibrary::Current();
  if (!fonts) {
    if (!warnedNoFonts_) Log::Error("text \"" + Text() + "\" not drawn: no font library");
    warnedNoFonts_ = true;
    return;
  }
  Layout(*fonts, ctx.camera);
  block_.Draw(ctx.renderer, *fonts, Placement(ctx.camera), alpha_);
}

}  // namespace engine
