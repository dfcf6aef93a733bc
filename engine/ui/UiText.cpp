/*
 * Lays out and draws a text block in an element's rect. Layout divides the element's scale out of
 * the rect, and DrawUi puts it back through the placement axes.
 */
#include "engine/ui/UiText.h"

#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiText::UiText(std::string text, TextSettings settings)
    : TextContent(std::move(text), std::move(settings)) {}

void UiText::Awake() {
  RequireRectTransform(GetNode());
}

void UiText::OnDestroy() {
  ReleaseText();
}

const TextLayout& UiText::Layout(FontLibrary& fonts, const UiRect& screenRect, float canvasScale,
                                 Vec2 elementScale) {
  // The box before the element's own scale, which the placement applies afterwards.
  const Vec2 size = screenRect.Size();
  // A 300-pixel rect at scale 1.5 is laid out 200 wide, so a scale animation doesn't change the
  // box. Non-positive scales count as 1 to avoid dividing by zero.
  const float sx = elementScale.x > 0 ? elementScale.x : 1.f;
  const float sy = elementScale.y > 0 ? elementScale.y : 1.f;
  return block_.Layout(fonts, {size.x / sx, size.y / sy}, canvasScale);
}

void UiText::DrawUi(UiDrawContext& ctx) {
  // Written as a negated test so that NaN is rejected too.
  if (!(ctx.elementScale.x > 0) || !(ctx.elementScale.y > 0)) return;  // scaled to nothing
  FontLibrary* fonts = FontsForDrawing("UI text");
  if (!fonts) return;
  Layout(*fonts, ctx.screenRect, ctx.canvasScale, ctx.elementScale);
  TextPlacement at;
  at.origin = {std::round(ctx.screenRect.min.x), std::round(ctx.screenRect.min.y)};
  at.xAxis = {ctx.elementScale.x, 0};
  at.yAxis = {0, ctx.elementScale.y};
  block_.Draw(ctx.renderer, *fonts, at, alpha_);
}

}  // namespace engine
