/*
 * Evaluates a curve through timed keys by cubic Hermite interpolation, holding the end values
 * outside them. The constructor and AddKey keep the keys sorted by time and then re-derive the
 * tangents, so in_ and out_ match keys_ index for index when Evaluate reads them.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  ResolveTangents();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

void AnimationCurve::AddKey(Keyframe key) {
  // A key goes after those of equal time, the same order the constructor's stable sort keeps.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
  ResolveTangents();
}

void AnimationCurve::ResolveTangents() {
  const std::size_t n = keys_.size();
  in_.assign(n, 0.f);
  out_.assign(n, 0.f);
  auto slope = [&](std::size_t a, std::size_t b) {
    float dt = keys_[b].time - keys_[a].time;
    return dt > 0 ? (keys_[b].value - keys_[a].value) / dt : 0.f;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Keyframe& k = keys_[i];
    float smooth = 0.f;
    // End keys use their only segment. For keys (0, 0), (1, 2) and (3, 3) the slopes are 2, 1 and
    // 0.5.
    if (n > 1) smooth = slope(i == 0 ? 0 : i - 1, i + 1 == n ? n - 1 : i + 1);
    // A key with one tangent given uses it on both sides.
    in_[i] = k.inTangent.value_or(k.outTangent.value_or(smooth));
    out_[i] = k.outTangent.value_or(k.inTangent.value_or(smooth));
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment [i - 1, i] with keys_[i - 1].time <= time < keys_[i].time.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  std::size_t i = static_cast<std::size_t>(it - keys_.begin());
  const Keyframe& a = keys_[i - 1];
  const Keyframe& b = keys_[i];
  float m0 = out_[i - 1], m1 = in_[i];
  // An infinite tangent makes a step: the value holds until the next key.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
  float dt = b.time - a.time;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes over time, so dt scales them to the 0 to 1 segment. Flat tangents from 0
  // to 10 give 5 halfway.
  return h00 * a.value + h10 * dt * m0 + h01 * b.value + h11 * dt * m1;
}

}  // namespace engine
