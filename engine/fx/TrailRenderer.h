#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

namespace engine {

struct TrailSettings {
  float time = 0.5f;               // seconds a point lives
  float minVertexDistance = 0.1f;  // world units the node moves before a new point
  float startWidth = 0.2f;         // at the node
  float endWidth = 0.f;            // at the tail
  Color startColor;
  Color endColor{255, 255, 255, 0};
};

// A point the node passed, in world space, stamped with the trail's own scaled clock.
struct TrailPoint {
  Vec2 position;
  Micros born = 0;
};

// A fading strip behind a moving node. While it emits, a point is added whenever the node has
// moved minVertexDistance from the last one; every point lives `time` seconds, its width and
// colour going from start (new) to end (old). Hidden, it adds no points and what is left fades
// out. Switching the component off clears it, so a pooled object never brings an old trail back.
class TrailRenderer : public Component, public IDrawable {
 public:
  TrailRenderer() = default;
  explicit TrailRenderer(TrailSettings s) : settings_(s) {}

  const TrailSettings& Settings() const { return settings_; }
  void SetSettings(const TrailSettings& s) { settings_ = s; }
  void SetColors(Color start, Color end) {
    settings_.startColor = start;
    settings_.endColor = end;
  }

  bool Emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }
  void Show() { SetEmitting(true); }
  void Hide() { SetEmitting(false); }
  // Forgets every point (after a jump, so the strip does not stretch across the screen).
  void Clear() { points_.clear(); }
  const std::vector<TrailPoint>& Points() const { return points_; }

  void SetSorting(std::string layer, int order) {
    layer_ = std::move(layer);
    order_ = order;
  }
  const std::string& SortingLayer() const { return layer_; }
  int OrderInLayer() const { return order_; }
  SortKey GetSortKey() const override;

  // One step of scaled time; the animation step calls it every frame while it is live.
  void Advance(Micros scaledDelta);
  // The strip in screen pixels as indexed triangles (empty with fewer than two points).
  void BuildGeometry(const Camera& camera, std::vector<Vertex>& vertices,
                     std::vector<int>& indices) const;
  void Draw(RenderContext& ctx) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  TrailSettings settings_;
  bool emitting_ = true;
  // Oldest first. A vector, not a deque: dropping from the front moves a few dozen points but
  // allocates nothing, where a deque makes and frees a block every few dozen points.
  std::vector<TrailPoint> points_;
  Micros now_ = 0;
  std::string layer_ = "Default";
  int order_ = 0;
  Handle tick_;
};

}  // namespace engine
