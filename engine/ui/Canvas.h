#pragma once

#include <optional>

#include "engine/input/UiHitTester.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The root of a UI tree: a screen-space layer drawn after the world and asked for pointer presses
// before the scene. It draws its subtree in hierarchy order (parents first, later siblings on
// top) and hit-tests it the other way round. A canvas further down the tree is its own layer and
// is skipped by this one.
//
// It lays out through the engine's main scaler unless given a scaler of its own (another
// reference resolution); an own scaler follows the main one's screen size.
class Canvas : public Component, public IOverlay, public IUiHitTester {
 public:
  explicit Canvas(int sortOrder = 0) : sortOrder_(sortOrder) {}

  int SortOrder() const { return sortOrder_; }
  // Higher is drawn later and asked first.
  void SetSortOrder(int order);
  void SetOwnScaler(const CanvasScaler& scaler) { own_ = scaler; }
  void UseMainScaler() { own_.reset(); }
  const CanvasScaler& Scaler() const;

  int OverlayOrder() const override { return sortOrder_; }
  void DrawOverlay(RenderContext& ctx) override;
  void PrepareOverlay(RenderContext& ctx) override;
  // An element of the canvas itself or its first level fills the screen with an opaque colour.
  bool CoversScreen(int width, int height) const override;
  // The topmost active raycast target under the point, outside no clipping viewport.
  Node* HitTest(Vec2 screenPx) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DrawNode(Node& n, IRenderer& r, const std::optional<UiRect>& clip, bool isRoot,
                bool prepareOnly);
  Node* HitNode(Node& n, Vec2 p, bool isRoot);
  bool IsOtherCanvas(const Node& n, bool isRoot) const;

  int sortOrder_;
  bool registered_ = false;
  mutable std::optional<CanvasScaler> own_;
};

}  // namespace engine
