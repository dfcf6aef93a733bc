#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRequest.h"

namespace engine {
namespace {

std::uint8_t MulChannel(std::uint8_t a, std::uint8_t b) {
  return std::uint8_t((unsigned(a) * unsigned(b) + 127) / 255);
}

}  // namespace

void UiImage::Awake() {
  RequireRectTransform(GetNode());
}

void UiImage::OnDestroy() {
  load_.Cancel();
}

void UiImage::SetSprite(SpritePtr sprite) {
  load_.Cancel();
  address_.clear();
  sprite_ = std::move(sprite);
}

void UiImage::LoadSprite(const std::string& address) {
  address_ = address;
  load_.Start(
      Engine::Current().Assets().Load<Sprite>(address),
      [this](SpritePtr s) { sprite_ = std::move(s); },
      [address](const std::exception& e) {
        Log::Error("UI image: cannot load sprite '" + address + "': " + e.what());
      });
}

void UiImage::LoadSprite(const std::string& atlas, const std::string& name) {
  address_ = atlas + "#" + name;
  load_.Start(
      LoadSpriteFromAtlas(atlas, name), [this](SpritePtr s) { sprite_ = std::move(s); },
      [what = address_](const std::exception& e) {
        Log::Error("UI image: cannot load sprite '" + what + "': " + e.what());
      });
}

Color UiImage::DrawnColor() const {
  return {MulChannel(color_.r, stateTint_.r), MulChannel(color_.g, stateTint_.g),
          MulChannel(color_.b, stateTint_.b), MulChannel(color_.a, stateTint_.a)};
}

void UiImage::SetAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.f, 1.f);
  color_.a = std::uint8_t(std::lround(alpha * 255.f));
}

UiRect UiImage::PictureRect(const UiRect& r) const {
  if (!preserveAspect_ || !sprite_ || sprite_->rect.w <= 0 || sprite_->rect.h <= 0) return r;
  Vec2 size = r.Size();
  if (size.x <= 0 || size.y <= 0) return r;
  float aspect = float(sprite_->rect.w) / float(sprite_->rect.h);
  Vec2 fit =
      size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
  Vec2 c = r.Center();
  return {c - fit * 0.5f, c + fit * 0.5f};
}

namespace {
// The four edges of a sliced picture's columns (or rows) from lo to hi with borders a and b, each
// rounded to a whole pixel; borders that no longer fit once rounded meet in the middle.
void OnWholePixels(float lo, float hi, float a, float b, float (&edges)[4]) {
  edges[0] = std::round(lo);
  edges[3] = std::max(std::round(hi), edges[0]);
  edges[1] = edges[0] + std::round(a);
  edges[2] = edges[3] - std::round(b);
  if (edges[1] > edges[2])
    edges[1] = edges[2] = std::clamp(std::round((edges[1] + edges[2]) / 2), edges[0], edges[3]);
}

// Bottom left, bottom right, top right, top left, in screen pixels (y down).
void Corners(const UiRect& r, Vec2 (&out)[4]) {
  out[0] = {r.min.x, r.max.y};
  out[1] = {r.max.x, r.max.y};
  out[2] = {r.max.x, r.min.y};
  out[3] = r.min;
}
}  // namespace

void UiImage::PrepareUi(UiDrawContext& ctx) {
  UiRect r = PictureRect(ctx.screenRect);
  // A sliced picture is drawn in pieces from its own texture; no other size is needed.
  if (r.Empty() || !sprite_ || slice_.Any()) return;
  Vec2 corners[4];
  Corners(r, corners);
  PrepareSpriteQuad(*sprite_, corners);
}

void UiImage::DrawUi(UiDrawContext& ctx) {
  Color c = DrawnColor();
  if (c.a == 0) return;
  UiRect r = PictureRect(ctx.screenRect);
  if (r.Empty()) return;
  Vec2 corners[4];
  Corners(r, corners);
  if (sprite_ && sprite_->texture && slice_.Any())
    DrawSliced(ctx, r, c);
  else if (sprite_ && sprite_->texture)
    DrawSpriteQuad(ctx.renderer, *sprite_, corners, c);
  else
    ctx.renderer.FillQuad(corners, c);
}

void UiImage::DrawSliced(UiDrawContext& ctx, const UiRect& r, Color c) const {
  const Sprite& s = *sprite_;
  // Borders in texture pixels (the picture was rasterised at pixelsPerUnit / 100 per design
  // unit) and in screen pixels (a design unit is a canvas unit, pop-in scale included).
  const float texPerUnit = s.pixelsPerUnit / 100.f;
  float texL = slice_.left * texPerUnit, texR = slice_.right * texPerUnit;
  float texT = slice_.top * texPerUnit, texB = slice_.bottom * texPerUnit;
  const float sx = ctx.canvasScale * ctx.elementScale.x, sy = ctx.canvasScale * ctx.elementScale.y;
  float scrL = slice_.left * sx, scrR = slice_.right * sx;
  float scrT = slice_.top * sy, scrB = slice_.bottom * sy;
  // A rect (or a picture) smaller than its borders shrinks them evenly.
  auto fit = [](float& a, float& b, float room) {
    if (a + b > room && a + b > 0) {
      const float k = std::max(room, 0.f) / (a + b);
      a *= k;
      b *= k;
    }
  };
  fit(texL, texR, float(s.rect.w));
  fit(texT, texB, float(s.rect.h));
  fit(scrL, scrR, r.Size().x);
  fit(scrT, scrB, r.Size().y);
  // Columns left to right and rows top to bottom, on the screen and in the texture. On the screen
  // they lie on whole pixels: pieces that share an edge then meet exactly on it at every scale,
  // where edges between pixels would leave a row of background or of doubled edge. A border keeps
  // its width in whole pixels, so where the picture was rasterised at the scale it is shown at,
  // a corner is a plain copy of its texture.
  float screenX[4], screenY[4];
  OnWholePixels(r.min.x, r.max.x, scrL, scrR, screenX);
  OnWholePixels(r.min.y, r.max.y, scrT, scrB, screenY);
  const int texX[4] = {s.rect.x, s.rect.x + int(std::lround(texL)),
                       s.rect.x + s.rect.w - int(std::lround(texR)), s.rect.x + s.rect.w};
  const int texY[4] = {s.rect.y, s.rect.y + int(std::lround(texT)),
                       s.rect.y + s.rect.h - int(std::lround(texB)), s.rect.y + s.rect.h};
  // Only what drawing reads: copying the name would allocate every frame.
  Sprite piece;
  piece.texture = s.texture;
  piece.pivot = s.pivot;
  piece.pixelsPerUnit = s.pixelsPerUnit;
  // Each piece is a part of the texture as it is: a picture made again at a piece's size would be
  // the whole picture, squeezed into the piece.
  piece.sizes = nullptr;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const float x0 = screenX[col], x1 = screenX[col + 1];
      const float y0 = screenY[row], y1 = screenY[row + 1];
      piece.rect = {texX[col], texY[row], texX[col + 1] - texX[col], texY[row + 1] - texY[row]};
      if (x1 <= x0 || y1 <= y0 || piece.rect.w <= 0 || piece.rect.h <= 0) continue;
      const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
      DrawSpriteQuad(ctx.renderer, piece, corners, c);
    }
}

}  // namespace engine
