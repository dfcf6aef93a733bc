#include "engine/tween/ShakeDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}

ShakeDriver::ShakeDriver(Node& node, Getter get, Setter set, float durationSeconds,
                         ShakeSettings settings)
    : node_(node), get_(get), set_(set), duration_(durationSeconds), settings_(settings) {}

void ShakeDriver::Capture() {
  start_ = (node_.*get_)();
  IRandom& random = settings_.random ? *settings_.random : Engine::Current().Random();
  const float stray = std::clamp(settings_.randomness, 0.f, 180.f);
  // At least one swing, however short the shake.
  const int swings = std::max(1, static_cast<int>(std::lround(settings_.vibrato * duration_)));
  const Vec3 s{std::fabs(settings_.strength.x), std::fabs(settings_.strength.y),
               std::fabs(settings_.strength.z)};

  // Two headings: one in the x/y plane and one for depth. Each swing turns back by half a circle,
  // give or take the randomness, so the node rattles rather than drifts.
  float heading = random.Range(0.f, 360.f);
  float depth = random.Range(0.f, 360.f);
  points_.assign(static_cast<std::size_t>(swings) + 2, Vec3{});
  for (int i = 1; i <= swings; ++i) {
    float amplitude = settings_.fadeOut ? 1.f - float(i - 1) / float(swings) : 1.f;
    float a = heading * kDegToRad, d = depth * kDegToRad;
    points_[static_cast<std::size_t>(i)] =
        Vec3{std::cos(a) * s.x, std::sin(a) * s.y, std::cos(d) * s.z} * amplitude;
    heading = std::fmod(heading + 180.f + random.Range(-stray, stray), 360.f);
    depth = std::fmod(depth + 180.f + random.Range(-stray, stray), 360.f);
  }
}

void ShakeDriver::Apply(float progress) {
  // Overshooting eases would push past the last swing; the shake stays within its strength.
  const float p = std::clamp(progress, 0.f, 1.f) * float(points_.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(p), points_.size() - 2);
  const Vec3 offset = Lerp(points_[i], points_[i + 1], p - float(i));
  (node_.*set_)(start_ + offset);
}

void ShakeDriver::Land(bool) {
  (node_.*set_)(start_);
}

}  // namespace engine
