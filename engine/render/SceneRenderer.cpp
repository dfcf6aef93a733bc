#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/ColorRect.h"
#include "engine/scene/Scene.h"

namespace engine {

void RenderScenes(SceneManager& scenes, const Camera& camera, IRenderer& renderer, Color clear) {
  struct Item {
    SortKey key;
    int sceneOrder;
    ColorRect* rect;
  };
  std::vector<Item> items;
  int order = 0;
  scenes.Visit([&](Node& n) {
    if (!n.ActiveInHierarchy()) return;
    for (auto* r : n.GetComponents<ColorRect>())
      if (r->IsActiveAndEnabled()) items.push_back({r->GetSortKey(), order++, r});
  });
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.key != b.key ? a.key < b.key : a.sceneOrder < b.sceneOrder;
  });
  renderer.Clear(clear);
  for (const Item& it : items) {
    const Mat4& m = it.rect->GetNode().LocalToWorld();
    Vec2 h = it.rect->Size() * 0.5f;
    const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i)
      screen[i] = camera.WorldToScreen(m.MultiplyPoint(Vec3(local[i])).xy());
    renderer.FillQuad(screen, it.rect->GetColor());
  }
}

}  // namespace engine
