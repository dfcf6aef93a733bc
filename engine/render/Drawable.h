#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sorting.h"
#include "engine/scene/Component.h"

namespace engine {

struct RenderContext {
  IRenderer& renderer;
  const Camera& camera;
};

// A component that draws itself in the world pass. The scene renderer draws every live one by
// sorting layer, then order in layer, then scene order.
class IDrawable : public ISortable {
 public:
  virtual void Draw(RenderContext& ctx) = 0;
  // Instead of drawing while something opaque covers the whole screen: asks for what the next
  // drawn frame needs (pictures at their drawn sizes), so that it is ready when it shows.
  virtual void Prepare(RenderContext&) {}
};

// Drawn after the world, in screen space, by ascending overlay order (UI canvases).
class IOverlay {
 public:
  virtual ~IOverlay() = default;
  virtual int OverlayOrder() const = 0;
  virtual void DrawOverlay(RenderContext& ctx) = 0;
  // As IDrawable::Prepare, for an overlay under one that covers the screen.
  virtual void PrepareOverlay(RenderContext&) {}
  // Paints every pixel of a screen of this size opaquely: nothing below it needs drawing.
  virtual bool CoversScreen(int /*width*/, int /*height*/) const { return false; }
};

// Draws a whole subtree on one layer and order: the subtree sorts as a unit among the rest, and
// within it by its members' own keys and scene order.
class SortingGroup : public Component, public ISortable {
 public:
  SortingGroup(std::string layer = "Default", int order = 0)
      : layer_(std::move(layer)), order_(order) {}
  void SetSorting(std::string layer, int order) {
    layer_ = std::move(layer);
    order_ = order;
  }
  const std::string& Layer() const { return layer_; }
  int Order() const { return order_; }
  SortKey GetSortKey() const override { return {SortingLayers::IndexOf(layer_), order_}; }

 private:
  std::string layer_;
  int order_;
};

}  // namespace engine
