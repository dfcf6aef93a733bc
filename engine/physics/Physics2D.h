#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TriggerHandler.h"

namespace engine {

class SceneManager;

// Tests trigger overlaps once per frame, after everything moved, and delivers trigger-enter and
// trigger-exit events. Colliders are found by walking the scenes, so nothing registers; pairs are
// remembered by collider id, so a freed collider whose address is reused is never mistaken for
// the old one.
class Physics2D {
 public:
  // Enter goes to a pair that overlaps now and did not at the previous step; exit to a pair of
  // live colliders that no longer overlaps. A collider that is destroyed, disabled or inactive
  // leaves its pairs silently, and enters again once it is back and overlapping.
  void Step(SceneManager& scenes);
  // Forgets every remembered pair: whatever overlaps at the next step enters again.
  void Clear() { overlapping_.clear(); }
  std::size_t OverlappingPairCount() const { return overlapping_.size(); }

  // Live colliders, in scene order, that contain the point or overlap the box (edges included).
  static std::vector<BoxCollider2D*> OverlapPoint(SceneManager& scenes, Vec2 world);
  static std::vector<BoxCollider2D*> OverlapBox(SceneManager& scenes, const Bounds2D& box);
  // Live colliders, in scene order, that overlap this one; itself and its node's others excluded.
  static std::vector<BoxCollider2D*> OverlapCollider(SceneManager& scenes,
                                                     const BoxCollider2D& collider);

  // A collider and its box in the world, as one step sees them.
  struct LiveCollider {
    BoxCollider2D* collider;
    Bounds2D box;
  };

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // lower id first
  std::vector<PairKey> overlapping_;                        // sorted
  // Reused by each step.
  std::vector<LiveCollider> live_;
  std::vector<PairKey> now_;
  std::vector<std::pair<BoxCollider2D*, BoxCollider2D*>> entered_, exited_;
};

}  // namespace engine
