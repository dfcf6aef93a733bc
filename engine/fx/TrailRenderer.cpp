/*
 * Draws a ribbon behind a moving node. While the component is enabled, an animation tick ages the
 * recorded world positions, drops the expired ones and appends the node's position. Drawing turns
 * those points into screen-space triangles whose width and colour follow each point's age. Both
 * halves share the point list and a clock fed with scaled time, so the trail ages only as fast as
 * game time runs.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

Color LerpColor(Color a, Color b, float t) {
  auto ch = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(Lerp(float(x), float(y), t)));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

}  // namespace

SortKey TrailRenderer::GetSortKey() const {
  return {SortingLayers::IndexOf(layer_), order_};
}

void TrailRenderer::Advance(Micros scaledDelta) {
  now_ += scaledDelta;
  const Micros life = SecondsToMicros(settings_.time);
  // Points are appended in time order, so the expired ones are always at the front.
  std::size_t gone = 0;
  while (gone < points_.size() && now_ - points_[gone].born >= life) ++gone;
  points_.erase(points_.begin(), points_.begin() + std::ptrdiff_t(gone));
  // Checked after expiry, so a trail that stops emitting still runs out.
  if (!emitting_) return;
  const Vec2 head = GetNode().Position().xy();
  if (points_.empty() || (head - points_.back().position).Length() >= settings_.minVertexDistance)
    points_.push_back({head, now_});
}

void TrailRenderer::BuildGeometry(const Camera& camera, std::vector<Vertex>& vertices,
                                  std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();
  // The strip ends at the node itself while it emits, not at the last point it dropped.
  TrailPoint head{};
  bool withHead = false;
  if (emitting_ && IsActiveAndEnabled()) {
    head = {GetNode().Position().xy(), now_};
    // A head lying on the last point would add only a zero-length segment.
    withHead = !points_.empty() && (head.position - points_.back().position).Length() > 1e-5f;
  }
  const std::size_t count = points_.size() + (withHead ? 1 : 0);
  if (count < 2) return;
  auto at = [&](std::size_t i) -> const TrailPoint& {
    return i < points_.size() ? points_[i] : head;
  };
  // At least one microsecond, so a zero time never divides by zero.
  const double life = double(std::max<Micros>(SecondsToMicros(settings_.time), 1));
  Vec2 normal{0, 1};
  for (std::size_t i = 0; i < count; ++i) {
    // The strip's side at a point is square to the way through it.
    Vec2 d = at(std::min(i + 1, count - 1)).position - at(i > 0 ? i - 1 : 0).position;
    // When the neighbours coincide, the previous point's normal is kept.
    if (float len = d.Length(); len > 1e-6f) normal = Vec2(-d.y, d.x) / len;
    const TrailPoint& p = at(i);
    const float age = float(std::clamp(double(now_ - p.born) / life, 0.0, 1.0));
    const float half = Lerp(settings_.startWidth, settings_.endWidth, age) * 0.5f;
    const Color c = LerpColor(settings_.startColor, settings_.endColor, age);
    vertices.push_back({camera.WorldToScreen(p.position + normal * half), c, {0, 0}});
    vertices.push_back({camera.WorldToScreen(p.position - normal * half), c, {0, 0}});
  }
  for (int i = 0; i + 1 < int(count); ++i) {
    // Point i owns vertices 2i and 2i+1: segment 0 is triangles 0,1,2 and 1,3,2.
    const int a = 2 * i;
    indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

void TrailRenderer::Draw(RenderContext& ctx) {
  thread_local std::vector<Vertex> vertices;
  thread_local std::vector<int> indices;
  BuildGeometry(ctx.camera, vertices, indices);
  if (!indices.empty()) ctx.renderer.DrawGeometry(nullptr, vertices, indices);
}

void TrailRenderer::OnEnable() {
  // The callback captures this, so OnDisable has to dispose the tick.
  tick_ = Engine::Current().AddAnimationSystem(
      [this](const Time& time) { Advance(time.DeltaMicros()); });
}

void TrailRenderer::OnDisable() {
  tick_.Dispose();
  Clear();
}

}  // namespace engine
