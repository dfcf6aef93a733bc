/*
 * Draws, prepares and hit-tests one tree of UI nodes. DrawOverlay and PrepareOverlay share a
 * recursive walk, DrawNode, which passes the current clip rect down the tree, while HitTest goes
 * through HitNode and takes children in reverse. Both walks stop at inactive nodes and at enabled
 * canvases further down. OnEnable registers the canvas with the engine's input, and registered_
 * records that, so SetSortOrder and OnDisable leave the input alone while the canvas is not
 * registered.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiGraphic.h"

namespace engine {
namespace {

// Rounds the edges rather than the size, so rects that share an edge share a pixel too: x from
// 10.4 to 20.6 gives 10 and a width of 21 - 10 = 11, though 10.2 would round to 10.
PixelRect ToPixels(const UiRect& r) {
  int x = int(std::lround(r.min.x)), y = int(std::lround(r.min.y));
  return {x, y, int(std::lround(r.max.x)) - x, int(std::lround(r.max.y)) - y};
}

bool ClipsChildren(const Node& n) {
  for (auto& c : n.Components())
    if (auto* k = dynamic_cast<IUiClipper*>(c.get()); k && c->IsActiveAndEnabled())
      if (k->ClipsChildren()) return true;
  return false;
}

bool IsRaycastTarget(const Node& n) {
  for (auto& c : n.Components())
    if (auto* t = dynamic_cast<IUiRaycastTarget*>(c.get()); t && c->IsActiveAndEnabled())
      if (t->IsRaycastTarget()) return true;
  return false;
}

}  // namespace

void Canvas::SetSortOrder(int order) {
  sortOrder_ = order;
  // While unregistered the stored order is enough, since OnEnable passes it on.
  if (registered_) Engine::Current().GetInput().AddUiLayer(*this, sortOrder_);
}

const CanvasScaler& Canvas::Scaler() const {
  if (!Engine::HasCurrent()) {
    // Layout without a running engine (tools): the reference screen itself.
    static const CanvasScaler fallback;
    return own_ ? *own_ : fallback;
  }
  const CanvasScaler& main = Engine::Current().MainCanvas();
  if (!own_) return main;
  // Canvas size times scale gives the main screen's pixels back, and rounding removes the float
  // error. The own scaler is refreshed on each call, which is why own_ is mutable; the returned
  // reference points into it and must not outlive UseMainScaler.
  Vec2 px = main.CanvasSize() * main.ScaleFactor();
  own_->SetScreenSize(int(std::lround(px.x)), int(std::lround(px.y)));
  return *own_;
}

void Canvas::OnEnable() {
  Engine::Current().GetInput().AddUiLayer(*this, sortOrder_);
  registered_ = true;
}

void Canvas::OnDisable() {
  if (registered_ && Engine::HasCurrent()) Engine::Current().GetInput().RemoveUiLayer(*this);
  registered_ = false;
}

// The root is exempt, or the walk would stop at its own canvas. A disabled canvas below does not
// count as another one, so its nodes are handled as part of this tree.
bool Canvas::IsOtherCanvas(const Node& n, bool isRoot) const {
  if (isRoot) return false;
  auto* c = n.GetComponent<Canvas>();
  return c && c->IsActiveAndEnabled();
}

void Canvas::DrawOverlay(RenderContext& ctx) {
  DrawNode(GetNode(), ctx.renderer, std::nullopt, true, false);
}

void Canvas::PrepareOverlay(RenderContext& ctx) {
  DrawNode(GetNode(), ctx.renderer, std::nullopt, true, true);
}

// The canvas node and its direct children are tested one by one; two graphics that cover the
// screen only together do not count.
bool Canvas::CoversScreen(int width, int height) const {
  auto covers = [&](const Node& n) {
    if (!n.ActiveInHierarchy() || IsOtherCanvas(n, &n == &GetNode())) return false;
    auto* rt = n.GetComponent<RectTransform>();
    if (!rt) return false;
    const UiRect r = rt->ScreenRect();
    if (r.min.x > 0 || r.min.y > 0 || r.max.x < float(width) || r.max.y < float(height))
      return false;
    for (auto& c : n.Components())
      if (auto* g = dynamic_cast<IUiGraphic*>(c.get()); g && c->IsActiveAndEnabled())
        if (g->FillsOpaquely()) return true;
    return false;
  };
  if (covers(GetNode())) return true;
  for (const auto& child : GetNode().Children())
    if (covers(*child)) return true;
  return false;
}

void Canvas::DrawNode(Node& n, IRenderer& r, const std::optional<UiRect>& clip, bool isRoot,
                      bool prepareOnly) {
  if (!n.ActiveInHierarchy() || IsOtherCanvas(n, isRoot)) return;
  // A node without a RectTransform draws nothing itself but still hands its parent's clip to its
  // children.
  std::optional<UiRect> inner = clip;
  if (auto* rt = n.GetComponent<RectTransform>()) {
    UiRect screen = rt->ScreenRect();
    float scale = Scaler().ScaleFactor();
    for (auto& c : n.Components()) {
      auto* g = dynamic_cast<IUiGraphic*>(c.get());
      if (!g || !c->IsActiveAndEnabled()) continue;
      UiDrawContext dc{r, *rt, screen, scale, rt->ScaleInCanvas()};
      if (prepareOnly)
        g->PrepareUi(dc);
      else
        g->DrawUi(dc);
    }
    // Tested after the node's own graphics have drawn, so its clip affects descendants only.
    // Nested clips narrow: a parent clip of x 0..100 and a rect of 50..150 leave 50..100.
    if (ClipsChildren(n)) {
      inner = clip ? clip->Intersect(screen) : screen;
      // Nothing of the subtree can show.
      if (inner->Empty()) return;
    }
  }
  // A clip equal to the inherited one is already in force, and preparing leaves the renderer's
  // clip alone.
  const bool clipped = inner != clip && !prepareOnly;
  if (clipped) r.SetClip(ToPixels(*inner));
  for (std::size_t i = 0; i < n.Children().size(); ++i)
    DrawNode(*n.Children()[i], r, inner, false, prepareOnly);
  // Puts the inherited clip back, or none, so that later siblings are not cut by this node's rect.
  if (clipped) r.SetClip(clip ? std::optional<PixelRect>(ToPixels(*clip)) : std::nullopt);
}

Node* Canvas::HitTest(Vec2 screenPx) {
  if (!IsActiveAndEnabled()) return nullptr;
  return HitNode(GetNode(), screenPx, true);
}

Node* Canvas::HitNode(Node& n, Vec2 p, bool isRoot) {
  if (!n.ActiveInHierarchy() || n.IsDestroyPending() || IsOtherCanvas(n, isRoot)) return nullptr;
  // Stays false without a RectTransform: such a node cannot be hit itself, but its children are
  // still asked.
  bool inside = false;
  auto* rt = n.GetComponent<RectTransform>();
  if (rt) {
    inside = rt->ScreenRect().Contains(p);
    // Children may stick out of their parent, so a miss here ends the search only when the node
    // clips them.
    if (!inside && ClipsChildren(n)) return nullptr;
  }
  // Later children are drawn on top, so they are asked first.
  for (std::size_t i = n.Children().size(); i-- > 0;)
    if (Node* hit = HitNode(*n.Children()[i], p, false)) return hit;
  return inside && IsRaycastTarget(n) ? &n : nullptr;
}

}  // namespace engine
