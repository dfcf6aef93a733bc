#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiText::UiText(std::string text, TextSettings settings) {
  block_.SetText(std::move(text));
  block_.SetSettings(std::move(settings));
}

void UiText::Awake() {
  RequireRectTransform(GetNode());
}

void UiText::OnDestroy() {
  iconLoads_.Cancel();
  if (Engine::HasCurrent()) Tweens().KillTarget(static_cast<IAlphaTarget*>(this));
}

void UiText::SetIcons(std::vector<SpritePtr> icons) {
  iconLoads_.Cancel();
  block_.SetIcons(std::move(icons));
}

void UiText::LoadIcons(const std::vector<std::string>& names, const std::string& atlas) {
  block_.SetIcons(std::vector<SpritePtr>(names.size()));
  iconLoads_.Start(names, atlas,
                   [this](std::size_t i, SpritePtr s) { block_.SetIcon(i, std::move(s)); });
}

void UiText::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.f, 1.f);
}

const TextLayout& UiText::Layout(FontLibrary& fonts, const UiRect& screenRect, float canvasScale,
                                 Vec2 elementScale) {
  // The box before the element's own scale, which the placement applies afterwards.
  const Vec2 size = screenRect.Size();
  const float sx = elementScale.x > 0 ? elementScale.x : 1.f;
  const float sy = elementScale.y > 0 ? elementScale.y : 1.f;
  return block_.Layout(fonts, {size.x / sx, size.y / sy}, canvasScale);
}

void UiText::DrawUi(UiDrawContext& ctx) {
  if (!(ctx.elementScale.x > 0) || !(ctx.elementScale.y > 0)) return;  // scaled to nothing
  FontLibrary* fonts = FontLibrary::Current();
  if (!fonts) {
    if (!warnedNoFonts_) Log::Error("UI text \"" + Text() + "\" not drawn: no font library");
    warnedNoFonts_ = true;
    return;
  }
  Layout(*fonts, ctx.screenRect, ctx.canvasScale, ctx.elementScale);
  TextPlacement at;
  at.origin = {std::round(ctx.screenRect.min.x), std::round(ctx.screenRect.min.y)};
  at.xAxis = {ctx.elementScale.x, 0};
  at.yAxis = {0, ctx.elementScale.y};
  block_.Draw(ctx.renderer, *fonts, at, alpha_);
}

}  // namespace engine
