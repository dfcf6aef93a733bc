#pragma once

#include "engine/math/Vec.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class IRenderer;

// What a canvas hands each UI drawable: where to draw, already laid out and scaled.
struct UiDrawContext {
  IRenderer& renderer;
  const RectTransform& rect;  // the element being drawn
  UiRect screenRect;          // its drawn rect in screen pixels (top left origin, y down)
  float canvasScale = 1;      // screen pixels per canvas unit
  Vec2 elementScale{1, 1};    // the element's scale in the canvas (pop-ins), already in screenRect
};

// A component that draws in a canvas. The canvas calls every live one on an active node in
// hierarchy order (parents before children, later siblings on top).
class IUiGraphic {
 public:
  virtual ~IUiGraphic() = default;
  virtual void DrawUi(UiDrawContext& ctx) = 0;
  // Instead of drawing while covered (IDrawable::Prepare).
  virtual void PrepareUi(UiDrawContext&) {}
  // Paints every pixel of its rect opaquely.
  virtual bool FillsOpaquely() const { return false; }
};

// A component that makes its element catch pointer presses (images, buttons). An element with
// none, or whose targets all say no, lets the press through to what lies below.
class IUiRaycastTarget {
 public:
  virtual ~IUiRaycastTarget() = default;
  virtual bool IsRaycastTarget() const = 0;
};

// A component whose element clips its descendants, drawing and hit testing alike, to its own rect
// (a scroll view's viewport). The element itself is not clipped by it.
class IUiClipper {
 public:
  virtual ~IUiClipper() = default;
  virtual bool ClipsChildren() const = 0;
};

}  // namespace engine
