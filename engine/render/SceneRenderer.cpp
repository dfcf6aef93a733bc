#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct Item {
  SortKey outer;   // the group's key, or the drawable's own
  int groupOrder;  // the group's scene order, or the drawable's own
  SortKey inner;   // the drawable's key inside its group
  int sceneOrder;
  IDrawable* drawable;
};

// The outermost live sorting group above (or on) the node, and its scene order.
struct GroupInfo {
  SortingGroup* group = nullptr;
  int order = 0;
};

void Collect(Node& n, GroupInfo group, int& order, std::vector<Item>& items,
             std::vector<std::pair<int, IOverlay*>>& overlays) {
  if (!n.ActiveInHierarchy()) return;
  const int mine = order++;
  if (!group.group) {
    auto* g = n.GetComponent<SortingGroup>();
    if (g && g->IsActiveAndEnabled()) group = {g, mine};
  }
  for (auto& c : n.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* d = dynamic_cast<IDrawable*>(c.get())) {
      SortKey own = d->GetSortKey();
      if (group.group)
        items.push_back({group.group->GetSortKey(), group.order, own, mine, d});
      else
        items.push_back({own, mine, {}, mine, d});
    }
    if (auto* o = dynamic_cast<IOverlay*>(c.get())) overlays.emplace_back(mine, o);
  }
  for (std::size_t i = 0; i < n.Children().size(); ++i)
    Collect(*n.Children()[i], group, order, items, overlays);
}

}  // namespace

void RenderScenes(SceneManager& scenes, const Camera& camera, IRenderer& renderer, Color clear) {
  // Kept from frame to frame: a steady frame allocates nothing.
  thread_local std::vector<Item> items;
  thread_local std::vector<std::pair<int, IOverlay*>> overlays;
  items.clear();
  overlays.clear();
  int order = 0;
  for (Scene* s : {&scenes.Survivors(), &scenes.Active()})
    for (std::size_t i = 0; i < s->Roots().size(); ++i)
      Collect(*s->Roots()[i], {}, order, items, overlays);
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.outer != b.outer) return a.outer < b.outer;
    if (a.groupOrder != b.groupOrder) return a.groupOrder < b.groupOrder;
    if (a.inner != b.inner) return a.inner < b.inner;
    return a.sceneOrder < b.sceneOrder;
  });
  // By order, then as collected (a stable sort would allocate its buffer every frame).
  std::sort(overlays.begin(), overlays.end(), [](const auto& a, const auto& b) {
    const int oa = a.second->OverlayOrder(), ob = b.second->OverlayOrder();
    return oa != ob ? oa < ob : a.first < b.first;
  });

  // Under an overlay that paints the whole screen (a loading screen) nothing shows: what lies
  // below only gets ready for when it does.
  bool covered = false;
  std::size_t cover = 0;  // the topmost overlay that covers the screen
  for (std::size_t i = overlays.size(); i-- > 0 && !covered;)
    if (overlays[i].second->CoversScreen(renderer.Width(), renderer.Height()))
      covered = true, cover = i;

  RenderContext ctx{renderer, camera};
  renderer.BeginFrame();
  if (!covered) renderer.Clear(clear);
  for (const Item& it : items) {
    if (covered)
      it.drawable->Prepare(ctx);
    else
      it.drawable->Draw(ctx);
  }
  for (std::size_t i = 0; i < overlays.size(); ++i) {
    if (covered && i < cover)
      overlays[i].second->PrepareOverlay(ctx);
    else
      overlays[i].second->DrawOverlay(ctx);
  }
}

}  // namespace engine
