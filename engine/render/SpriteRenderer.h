#pragma once

#include <cstddef>

#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRequest.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

// Draws a sprite with its node's world transform: the sprite's pivot sits on the node's origin.
// A tint (with alpha, which fades drive), flips that mirror the picture about the pivot, and a
// sorting layer and order.
class SpriteRenderer : public Component, public IDrawable, public IAlphaTarget {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite, std::string layer = "Default", int order = 0)
      : sprite_(std::move(sprite)), layer_(std::move(layer)), order_(order) {}

  const SpritePtr& GetSprite() const { return sprite_; }
  // Shows this sprite now; a load by address still in flight is dropped.
  void SetSprite(SpritePtr sprite);
  // Loads by address and shows the sprite once loaded (this frame when cached). Until then the
  // old sprite stays.
  void SetSprite(const std::string& address);
  // Clears the picture (a null pointer would otherwise be ambiguous between the two above).
  void SetSprite(std::nullptr_t) { SetSprite(SpritePtr{}); }
  // The same for the sprite of that name in an atlas.
  void SetSpriteFromAtlas(const std::string& atlas, const std::string& name);
  bool IsLoading() const { return request_.IsPending(); }

  // The tint, alpha included.
  Color GetColor() const;
  void SetColor(Color c);
  float GetAlpha() const override { return alpha_; }
  void SetAlpha(float alpha) override;
  Node& AlphaNode() const override { return GetNode(); }

  bool FlipX() const { return flipX_; }
  bool FlipY() const { return flipY_; }
  void SetFlipX(bool f) { flipX_ = f; }
  void SetFlipY(bool f) { flipY_ = f; }

  const std::string& SortingLayer() const { return layer_; }
  int OrderInLayer() const { return order_; }
  void SetSorting(std::string layer, int order) {
    layer_ = std::move(layer);
    order_ = order;
  }
  void SetOrderInLayer(int order) { order_ = order; }
  SortKey GetSortKey() const override;

  // The picture's corners in the world: bottom left, bottom right, top right, top left as it
  // appears (flips included). False without a sprite.
  bool WorldCorners(Vec2 (&out)[4]) const;
  // The same on screen through a camera.
  bool ScreenCorners(const Camera& camera, Vec2 (&out)[4]) const;
  void Draw(RenderContext& ctx) override;
  void Prepare(RenderContext& ctx) override;

 protected:
  void OnDestroy() override;

 private:
  SpritePtr sprite_;
  SpriteRequest request_;
  Color tint_;  // alpha lives in alpha_, so slow fades do not step in 1/255ths
  float alpha_ = 1.f;
  bool flipX_ = false, flipY_ = false;
  std::string layer_ = "Default";
  int order_ = 0;
};

}  // namespace engine
