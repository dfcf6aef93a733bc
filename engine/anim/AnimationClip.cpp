/*
 * Finds a clip's frame by time and a state by name.
 */
#include "engine/anim/AnimationClip.h"

namespace engine {

int AnimationClip::FrameAt(float t) const {
  if (frames.empty()) return -1;
  int shown = 0;
  // Frame 0 shows even before its own time.
  for (std::size_t i = 1; i < frames.size() && frames[i].time <= t; ++i) shown = int(i);
  return shown;
}

const AnimationClip* AnimatorController::Find(std::string_view name) const {
  for (const AnimationClip& c : states)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace engine
