#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

namespace engine {

// A key of a curve. Tangents are slopes (value per unit of time) on each side of the key; an
// infinite one makes the segment a step. A missing tangent copies the other side's, or, when both
// are missing, follows the slope through the neighbouring keys, so keys placed without tangents
// give a smooth curve (and two such keys a straight line).
struct Keyframe {
  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v) {}
  Keyframe(float t, float v, float in, float out)
      : time(t), value(v), inTangent(in), outTangent(out) {}

  float time = 0;
  float value = 0;
  std::optional<float> inTangent;
  std::optional<float> outTangent;
};

// Keyframes joined by cubic Hermite segments, as curve editors draw them. Before the first key
// and after the last the curve holds their values; an empty curve is 0 everywhere. A tween samples
// its curve over time 0..1, so a tween curve usually runs from (0, 0) to (1, 1).
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector(keys)) {}
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  // Flat at both ends: slow out of the first key, slow into the last.
  static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

  // Keeps the keys ordered by time; a key at the time of an existing one goes after it.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  float Evaluate(float time) const;

 private:
  void ResolveTangents();

  std::vector<Keyframe> keys_;
  // Slopes actually used on each side of each key, after the defaults above are applied.
  std::vector<float> in_, out_;
};

}  // namespace engine
