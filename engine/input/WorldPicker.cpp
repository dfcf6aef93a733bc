/*
 * Ranks the colliders under a world point by a tuple and keeps the greatest, after dropping those
 * with no live pointer handler on their node or above it.
 */
#include "engine/input/WorldPicker.h"

#include <tuple>

#include "engine/input/EventDispatch.h"
#include "engine/physics/Physics2D.h"

namespace engine {

SortKey SortKeyOf(const Node& n) {
  for (const Node* p = &n; p; p = p->Parent())
    for (auto& c : p->Components())
      if (auto* s = dynamic_cast<const ISortable*>(c.get())) return s->GetSortKey();
  return {};
}

std::optional<WorldHit> PickWorldTarget(SceneManager& scenes, Vec2 world) {
  std::vector<BoxCollider2D*> hits = Physics2D::OverlapPoint(scenes, world);
  std::optional<WorldHit> best;
  std::tuple<SortKey, float, std::size_t> bestRank;
  // Hits come in scene order, so the index ranks "drawn later" last.
  for (std::size_t i = 0; i < hits.size(); ++i) {
    Node& n = hits[i]->GetNode();
    if (!HasPointerHandlerInParents(n)) continue;
    // Compared left to right: with equal sort keys, z 1 gives -1 and beats z 3 at -3. The index
    // differs for each hit, so no two ranks tie.
    auto rank = std::make_tuple(SortKeyOf(n), -n.Position().z, i);
    if (!best || rank > bestRank) {
      best = WorldHit{&n, hits[i]};
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace engine
