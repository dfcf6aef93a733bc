/*
 * Gives each collider its id and computes the upright world box that point and overlap tests use.
 * The box is worked out anew on every call, so it follows the node without any cached state to
 * refresh.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {
std::uint64_t NextColliderId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Bounds2D Bounds2D::FromCenterSize(Vec2 center, Vec2 size) {
  // The absolute size keeps min at or below max, which Contains and Overlaps depend on: centre 1
  // with width -2 spans 0 to 2.
  Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return {center - half, center + half};
}

BoxCollider2D::BoxCollider2D() : id_(NextColliderId()) {}

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset, bool isTrigger)
    : offset_(offset), size_(size), isTrigger_(isTrigger), id_(NextColliderId()) {}

Bounds2D BoxCollider2D::WorldBounds() const {
  const Node& n = GetNode();
  Vec2 center = n.TransformPoint(Vec3(offset_, 0)).xy();
  // A mirrored parent (negative scale) flips the box, it does not shrink it.
  Vec3 s = n.LossyScale();
  return Bounds2D::FromCenterSize(center, {size_.x * std::fabs(s.x), size_.y * std::fabs(s.y)});
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  return IsLive() && WorldBounds().Contains(world);
}

bool BoxCollider2D::Overlap(const BoxCollider2D& a, const BoxCollider2D& b) {
  return a.IsLive() && b.IsLive() && Bounds2D::Overlaps(a.WorldBounds(), b.WorldBounds());
}

}  // namespace engine
