#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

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
  if (r.Empty() || !sprite_) return;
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
  if (sprite_ && sprite_->texture)
    DrawSpriteQuad(ctx.renderer, *sprite_, corners, c);
  else
    ctx.renderer.FillQuad(corners, c);
}

}  // namespace engine
