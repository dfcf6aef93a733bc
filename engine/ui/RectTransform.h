#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class Node;
class CanvasScaler;

// An axis-aligned rectangle by its two corners. In canvas units min is the bottom left (y up);
// in screen pixels min is the top left (y down).
struct UiRect {
  Vec2 min, max;
  constexpr Vec2 Size() const { return max - min; }
  constexpr Vec2 Center() const { return (min + max) * 0.5f; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  // The overlap, empty (max <= min) when there is none.
  UiRect Intersect(const UiRect& o) const;
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  constexpr bool operator==(const UiRect&) const = default;
};

// Lays a UI element out inside its parent's rect. The anchors pick a sub-rect of the parent
// (0..1 of its size: equal anchors a point, different ones a stretch); the element's rect is that
// sub-rect grown by sizeDelta, with its pivot placed anchoredPosition away from the anchor point
// the pivot picks. The parent rect is that of the nearest ancestor with a RectTransform, or the
// whole canvas for the top of the tree and for the canvas node itself.
//
// The node's position and rotation play no part in UI layout; its local scale does (pop-ins
// scale about the pivot), and so do the scales of the ancestors.
class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 Pivot() const { return pivot_; }
  void SetAnchorMin(Vec2 a) { anchorMin_ = a; }
  void SetAnchorMax(Vec2 a) { anchorMax_ = a; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
  void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
  void SetPivot(Vec2 p) { pivot_ = p; }
  // Sets sizeDelta so that the laid-out size (before scale) becomes `size` in the current parent.
  void SetSize(Vec2 size);

  // The laid-out rect in canvas units, before any scale, in the parent's unscaled frame.
  UiRect LocalRect() const;
  Vec2 Size() const { return LocalRect().Size(); }
  // The rect as drawn, in canvas units from the screen's centre (y up), scales applied.
  UiRect CanvasRect() const;
  // The same rect in screen pixels (top left origin, y down).
  UiRect ScreenRect() const;
  // The product of this node's and its UI ancestors' local scales (x, y).
  Vec2 ScaleInCanvas() const;

  // The canvas this element belongs to (nearest up the tree, this node included), or null.
  Canvas* GetCanvas() const;
  // That canvas's scaler, else the engine's main one.
  const CanvasScaler& Scaler() const;

  // Canvas units <-> screen pixels through this element's scaler.
  Vec2 CanvasToScreen(Vec2 canvas) const;
  Vec2 ScreenToCanvas(Vec2 screenPx) const;
  // A screen point as 0..1 fractions of this element's drawn rect (x right, y up); unclamped.
  Vec2 ScreenToNormalized(Vec2 screenPx) const;

 private:
  // Maps a point of the parent's unscaled frame to canvas units: canvas = p * scale + offset.
  struct Frame {
    Vec2 scale{1, 1}, offset{};
    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  };
  // Where this element lays out (the parent rect) and how the parent frame maps to the canvas.
  void ParentLayout(UiRect& parentRect, Frame& parentFrame) const;
  UiRect LocalRectIn(const UiRect& parentRect) const;
  // The frame for this element's children: the parent frame after this node's scale.
  Frame ChildFrame(const UiRect& local, const Frame& parent) const;
  bool IsCanvasRoot() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
};

// The node's RectTransform, added first if it has none: every UI widget needs one to be laid out.
RectTransform& RequireRectTransform(Node& node);

}  // namespace engine
