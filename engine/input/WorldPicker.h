#pragma once

#include <optional>

#include "engine/math/Vec.h"
#include "engine/render/Sorting.h"

namespace engine {

class BoxCollider2D;
class Node;
class SceneManager;

struct WorldHit {
  Node* node;
  BoxCollider2D* collider;
};

// The sort key of the node's drawable, or of its nearest ancestor's; {0,0} when there is none.
SortKey SortKeyOf(const Node& n);

// The topmost live collider containing the world point whose node (or an ancestor) handles
// pointer events. Topmost is what is drawn on top: higher sorting layer, then higher order in
// layer, then smaller world z (closer to the camera), then later in scene order. Colliders
// without handlers are skipped so a big trigger area never swallows a tap meant for what is
// inside it.
std::optional<WorldHit> PickWorldTarget(SceneManager& scenes, Vec2 world);

}  // namespace engine
