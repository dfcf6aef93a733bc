#pragma once

#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sorting.h"
#include "engine/scene/Component.h"

namespace engine {

// A flat coloured rectangle centred on its node, in world units: the simplest drawable, used for
// placeholders and debug shapes.
class ColorRect : public Component, public IDrawable {
 public:
  ColorRect(Vec2 size, Color color, std::string layer = "Default", int order = 0)
      : size_(size), color_(color), layer_(std::move(layer)), order_(order) {}

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  void SetSorting(std::string layer, int order) {
    layer_ = std::move(layer);
    order_ = order;
  }
  SortKey GetSortKey() const override { return {SortingLayers::IndexOf(layer_), order_}; }
  void Draw(RenderContext& ctx) override;

 private:
  Vec2 size_;
  Color color_;
  std::string layer_;
  int order_;
};

}  // namespace engine
