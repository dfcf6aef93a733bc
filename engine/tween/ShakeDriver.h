#pragma once

#include <vector>

#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"

namespace engine {

class IRandom;
class Node;

struct ShakeSettings {
  Vec3 strength;              // largest offset on each axis
  float vibrato = 10;         // direction changes per second
  float randomness = 90;      // degrees, 0..180: how far each swing strays from straight back
  bool fadeOut = true;        // swings shrink to nothing by the end
  IRandom* random = nullptr;  // null: the running engine's; else it must outlive the start
};

// Shakes a node's local position or scale around where it was when the shake started, and
// returns it there exactly at the end. The swings are drawn once, at the start, from the
// injected random source, so a seeded run shakes the same way every time.
class ShakeDriver final : public TweenDriver {
 public:
  using Getter = Vec3 (Node::*)() const;
  using Setter = void (Node::*)(Vec3);

  ShakeDriver(Node& node, Getter get, Setter set, float durationSeconds, ShakeSettings settings);
  void Capture() override;
  void Apply(float progress) override;
  void Land(bool) override;

 private:
  Node& node_;
  Getter get_;
  Setter set_;
  float duration_;
  ShakeSettings settings_;
  Vec3 start_{};
  // Offsets from the start, evenly spaced in time; the first and last are zero.
  std::vector<Vec3> points_;
};

}  // namespace engine
