#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

// An axis-aligned rectangle in world units. Edges count as inside: two boxes that only touch
// overlap, so a hamster dropped exactly on a slot's border still lands in it.
struct Bounds2D {
  Vec2 min, max;

  static Bounds2D FromCenterSize(Vec2 center, Vec2 size);
  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  bool Contains(Vec2 p) const {
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
  }
  static bool Overlaps(const Bounds2D& a, const Bounds2D& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
  }
};

// A box hit area or trigger area on a node. Its world box follows the node's position and scale
// (parents included) but ignores rotation: the game's hit areas are upright, and an upright box
// keeps the overlap test exact and cheap.
class BoxCollider2D : public Component {
 public:
  BoxCollider2D();
  explicit BoxCollider2D(Vec2 size, Vec2 offset = {}, bool isTrigger = false);

  // Centre and size in the node's local units.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

  // Unique for the process and never reused, unlike an address.
  std::uint64_t Id() const { return id_; }
  // Expires when this collider is destroyed; lets callers hold it across callbacks safely.
  std::weak_ptr<void> Alive() const { return alive_; }
  // Enabled, on a node active in the hierarchy and not being destroyed; only live colliders
  // overlap, are hit or raise triggers.
  bool IsLive() const { return IsActiveAndEnabled(); }

  Bounds2D WorldBounds() const;
  // Both false for a collider that is not live.
  bool OverlapPoint(Vec2 world) const;
  static bool Overlap(const BoxCollider2D& a, const BoxCollider2D& b);

 private:
  Vec2 offset_{};
  Vec2 size_{1, 1};
  bool isTrigger_ = false;
  std::uint64_t id_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
