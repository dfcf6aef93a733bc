#pragma once

#include <string>

#include "engine/core/LatestLoad.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

// A sprite, or a plain colour when it has none, filling its element's rect. The colour tints the
// sprite; its alpha is what fades drive. A raycast target unless told otherwise, so a backdrop
// image keeps taps off whatever lies behind it.
class UiImage : public Component, public IUiGraphic, public IUiRaycastTarget, public IAlphaTarget {
 public:
  UiImage() = default;
  explicit UiImage(Color color) : color_(color) {}

  const SpritePtr& GetSprite() const { return sprite_; }
  // Cancels a load still on its way.
  void SetSprite(SpritePtr sprite);
  // Loads the sprite by asset address: applied at once when cached, else when it arrives (unless
  // another sprite was set meanwhile). A failed load is logged and the image keeps what it had.
  void LoadSprite(const std::string& address);
  // The same for the sprite of that name in an atlas ("Folder/Set.atlas.json").
  void LoadSprite(const std::string& atlas, const std::string& name);
  // The address of the last load asked for ("" after SetSprite; "<atlas>#<name>" for an atlas).
  const std::string& SpriteAddress() const { return address_; }

  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Multiplied into the colour by whoever shows a state on this image (a button's pressed and
  // disabled looks), so it never fights a fade over the colour itself.
  Color StateTint() const { return stateTint_; }
  void SetStateTint(Color c) { stateTint_ = c; }
  // The colour actually drawn.
  Color DrawnColor() const;

  // Keeps the sprite's proportions: it is fitted inside the rect and centred.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // Nine-slice drawing: the picture's borders (left, bottom, right, top) in its design units (SVG
  // units, one per canvas unit) keep their size while the middle stretches, so one small panel
  // picture frames a rect of any size. All zero (the default) stretches the whole picture.
  struct Slice {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  };
  const Slice& SliceBorder() const { return slice_; }
  void SetSliceBorder(Slice border) { slice_ = border; }

  bool IsRaycastTarget() const override { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  float GetAlpha() const override { return color_.a / 255.f; }
  void SetAlpha(float alpha) override;
  Node& AlphaNode() const override { return GetNode(); }

  void DrawUi(UiDrawContext& ctx) override;
  void PrepareUi(UiDrawContext& ctx) override;
  // A plain, opaque colour.
  bool FillsOpaquely() const override { return !sprite_ && DrawnColor().a == 255; }
  // Where the picture goes inside a screen rect (the whole rect unless the aspect is kept).
  UiRect PictureRect(const UiRect& screenRect) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void DrawSliced(UiDrawContext& ctx, const UiRect& r, Color c) const;

  SpritePtr sprite_;
  std::string address_;
  Color color_{};
  Color stateTint_{};
  bool preserveAspect_ = false;
  bool raycastTarget_ = true;
  Slice slice_;
  LatestLoad<SpritePtr> load_;
};

}  // namespace engine
