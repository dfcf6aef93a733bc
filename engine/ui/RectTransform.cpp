/*
 * Computes UI rects on demand from anchors, pivots and scales. ParentLayout climbs to the top of
 * the tree and, on the way back, builds the parent's unscaled rect and the frame that maps it to
 * canvas units. LocalRectIn places an element in that rect, ChildFrame adds its scale, and
 * CanvasRect and ScreenRect combine the results. Nothing is cached, so a setter shows in the next
 * query, and a query costs a walk up the ancestors.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

// Left alone without an engine (tools that only lay out): the default reference screen.
const CanvasScaler& FallbackScaler() {
  static const CanvasScaler scaler;
  return scaler;
}

// Keeps min below max when a negative scale or the y flip between canvas and screen has swapped
// the corners.
UiRect Ordered(Vec2 a, Vec2 b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform& RequireRectTransform(Node& node) {
  if (auto* rt = node.GetComponent<RectTransform>()) return *rt;
  return node.AddComponent<RectTransform>();
}

// Rects that do not meet come out inverted, which Empty() detects: 0..10 and 20..30 give min 20
// and max 10.
UiRect UiRect::Intersect(const UiRect& o) const {
  return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
          {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
}

bool RectTransform::IsCanvasRoot() const {
  return GetNode().GetComponent<Canvas>() != nullptr;
}

Canvas* RectTransform::GetCanvas() const {
  return GetNode().GetComponentInParent<Canvas>();
}

const CanvasScaler& RectTransform::Scaler() const {
  if (Canvas* c = GetCanvas()) return c->Scaler();
  if (Engine::HasCurrent()) return Engine::Current().MainCanvas();
  return FallbackScaler();
}

void RectTransform::ParentLayout(UiRect& parentRect, Frame& parentFrame) const {
  parentFrame = {};
  const RectTransform* parent = nullptr;
  // A canvas node skips the search, so a RectTransform above it has no influence on its layout.
  if (!IsCanvasRoot())
    for (Node* n = GetNode().Parent(); n && !parent; n = n->Parent()) {
      parent = n->GetComponent<RectTransform>();
      // Above a canvas is another world: the canvas is the top of this tree.
      if (!parent && n->GetComponent<Canvas>()) break;
    }
  if (!parent) {
    // The origin is the screen's centre: a canvas 1080 wide spans -540..540.
    Vec2 half = Scaler().CanvasSize() * 0.5f;
    parentRect = {Vec2{} - half, half};
    return;
  }
  UiRect grand;
  Frame grandFrame;
  parent->ParentLayout(grand, grandFrame);
  // A canvas root fills the whole canvas whatever its anchors say, but its local scale still
  // reaches the children through ChildFrame.
  parentRect = parent->IsCanvasRoot() ? grand : parent->LocalRectIn(grand);
  parentFrame = parent->ChildFrame(parentRect, grandFrame);
}

// Example on one axis: a parent of -540..540, anchors 0 and 1, sizeDelta -40, pivot 0.5 and
// position 0 give a size of 1080 - 40 = 1040 with the pivot at 0, so the rect is -520..520.
UiRect RectTransform::LocalRectIn(const UiRect& parent) const {
  Vec2 size = parent.Size();
  Vec2 aMin = parent.min + Mul(size, anchorMin_);
  Vec2 aMax = parent.min + Mul(size, anchorMax_);
  Vec2 mySize = aMax - aMin + sizeDelta_;
  Vec2 pivotAt = aMin + Mul(aMax - aMin, pivot_) + anchoredPosition_;
  Vec2 min = pivotAt - Mul(mySize, pivot_);
  return {min, min + mySize};
}

RectTransform::Frame RectTransform::ChildFrame(const UiRect& local, const Frame& parent) const {
  Vec3 s3 = GetNode().LocalScale();
  Vec2 s{s3.x, s3.y};
  Vec2 pivotAt = local.min + Mul(local.Size(), pivot_);
  // Scaling about the pivot: p -> pivot + (p - pivot) * s, then the parent's frame.
  Frame f;
  f.scale = Mul(parent.scale, s);
  // With pivot 100, scale 0.5 and an identity parent the offset is 100 - 50 = 50: point 100 stays
  // at 100 and 120 moves to 110.
  f.offset = parent.Apply(pivotAt - Mul(pivotAt, s));
  return f;
}

UiRect RectTransform::LocalRect() const {
  UiRect parent;
  Frame frame;
  ParentLayout(parent, frame);
  return IsCanvasRoot() ? parent : LocalRectIn(parent);
}

void RectTransform::SetSize(Vec2 size) {
  UiRect parent;
  Frame frame;
  ParentLayout(parent, frame);
  // The anchors already supply part of the size: in a parent 1080 wide, anchors 0.25 and 0.75 span
  // 540, so a wanted 600 needs a sizeDelta of 60. It is worked out once; if the parent or the
  // anchors change later, the size changes with them.
  sizeDelta_ = size - Mul(parent.Size(), anchorMax_ - anchorMin_);
}

UiRect RectTransform::CanvasRect() const {
  UiRect parent;
  Frame frame;
  ParentLayout(parent, frame);
  UiRect local = IsCanvasRoot() ? parent : LocalRectIn(parent);
  Frame mine = ChildFrame(local, frame);
  return Ordered(mine.Apply(local.min), mine.Apply(local.max));
}

Vec2 RectTransform::ScaleInCanvas() const {
  UiRect parent;
  Frame frame;
  ParentLayout(parent, frame);
  UiRect local = IsCanvasRoot() ? parent : LocalRectIn(parent);
  return ChildFrame(local, frame).scale;
}

UiRect RectTransform::ScreenRect() const {
  UiRect c = CanvasRect();
  return Ordered(CanvasToScreen(c.min), CanvasToScreen(c.max));
}

Vec2 RectTransform::CanvasToScreen(Vec2 canvas) const {
  return Scaler().CanvasToScreen(canvas);
}

Vec2 RectTransform::ScreenToCanvas(Vec2 screenPx) const {
  return Scaler().ScreenToCanvas(screenPx);
}

Vec2 RectTransform::ScreenToNormalized(Vec2 screenPx) const {
  UiRect c = CanvasRect();
  Vec2 p = ScreenToCanvas(screenPx);
  Vec2 size = c.Size();
  // An axis of zero size yields 0 instead of a division by zero. CanvasRect is ordered, so x still
  // runs left to right under a negative scale.
  return {size.x != 0 ? (p.x - c.min.x) / size.x : 0.f,
          size.y != 0 ? (p.y - c.min.y) / size.y : 0.f};
}

}  // namespace engine
