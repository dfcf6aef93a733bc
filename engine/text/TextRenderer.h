#pragma once

#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/text/TextContent.h"

namespace engine {

class FontLibrary;

// Text in the world (floating amounts and labels). The settings' size is in world units; the
// text is rasterised at the pixel size that gives on screen (size times the camera's pixels per
// unit), so it stays sharp at any zoom. The box (world units, centred on the node) aligns and
// wraps the text; a zero box aligns it around the node's origin. The node's rotation and scale
// transform the picture without re-rasterising, so a pop-in scale tween costs no text work.
// Fonts come from FontLibrary::Current() when drawing. The drawn opacity is the colour's alpha
// times GetAlpha(), which fades drive.
class TextRenderer : public Component, public IDrawable, public TextContent {
 public:
  explicit TextRenderer(std::string text = "", TextSettings settings = {},
                        std::string layer = "Default", int order = 0);

  void SetBoxSize(Vec2 worldUnits) { box_ = worldUnits; }
  Vec2 BoxSize() const { return box_; }
  void SetSorting(std::string layer, int order) {
    layer_ = std::move(layer);
    order_ = order;
  }
  const std::string& Layer() const { return layer_; }
  int Order() const { return order_; }

  // The layout as it is drawn through this camera (pixels, from the box's top left).
  const TextLayout& Layout(FontLibrary& fonts, const Camera& camera);
  // Where layout pixels land on screen through this camera.
  TextPlacement Placement(const Camera& camera) const;

  SortKey GetSortKey() const override { return {SortingLayers::IndexOf(layer_), order_}; }
  void Draw(RenderContext& ctx) override;
  Node& AlphaNode() const override { return GetNode(); }

 protected:
  void OnDestroy() override;

 private:
  Vec2 box_{};
  std::string layer_;
  int order_;
};

}  // namespace engine
