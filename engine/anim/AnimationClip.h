#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"

namespace engine {

// One key of a track: the value at a time (seconds from the clip's start). The ease shapes the
// way from this key to the next.
template <class T>
struct TrackKey {
  float time = 0;
  T value{};
  Ease ease = Ease::Linear;
};

// A keyframed value. Before the first key it holds the first value, after the last the last.
template <class T>
struct Track {
  std::vector<TrackKey<T>> keys;  // by time, never decreasing

  bool Empty() const { return keys.empty(); }
  T Sample(float t) const {
    if (keys.empty()) return T{};
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
      const TrackKey<T>& a = keys[i];
      const TrackKey<T>& b = keys[i + 1];
      if (t >= b.time) continue;
      float span = b.time - a.time;
      float p = span > 0 ? ApplyEase(a.ease, (t - a.time) / span) : 1.f;
      return Lerp(a.value, b.value, p);
    }
    return keys.back().value;
  }
};

// Where a frame's picture comes from: a sprite address, or a sprite's name in an atlas.
struct FrameRef {
  std::string atlas;  // an atlas address, or empty
  std::string sprite;
  // One text per picture, for messages and for loading each picture once.
  std::string Key() const { return atlas.empty() ? sprite : atlas + "#" + sprite; }
};

// A picture shown from its time until the next frame's.
struct SpriteFrame {
  float time = 0;
  FrameRef sprite;
};

// One state of an animator: sprite frames and tracks for the node's local position, local scale,
// z rotation (degrees) and the sprite's alpha. Values are absolute: a track owns its property
// while the state plays; properties without a track are left alone.
struct AnimationClip {
  std::string name;
  float length = 0;   // seconds
  bool loop = false;  // else it holds its last pose
  std::vector<SpriteFrame> frames;
  Track<Vec3> position;
  Track<Vec3> scale;
  Track<float> rotation;
  Track<float> alpha;

  Micros LengthMicros() const { return SecondsToMicros(length); }
  // The frame showing at t, or -1 when there are no frames.
  int FrameAt(float t) const;
};

// Every state of one animator, as one clip file holds them.
struct AnimatorController {
  std::string address;       // the file it came from, for messages
  std::string defaultState;  // played when the animator starts
  std::vector<AnimationClip> states;

  const AnimationClip* Find(std::string_view name) const;
};
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
