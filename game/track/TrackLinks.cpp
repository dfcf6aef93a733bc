/*
 * Holds one shared pair of trail colour callbacks, built on first use, and falls back to a fixed
 * colour without them.
 */
#include "game/track/TrackLinks.h"

#include "engine/core/Instances.h"

namespace game {

TrackLinks::Links& TrackLinks::Get() {
  static Links links;
  return links;
}

void TrackLinks::SetTrailColors(TakeColor take, GiveColor give) {
  Get().take = std::move(take);
  Get().give = std::move(give);
  // A null take leaves nothing to clean up. Otherwise the registered cleanup empties both
  // callbacks together.
  if (!Get().take) return;
  engine::InstanceRegistry::Register(&Get().take, [] {
    Get().take = nullptr;
    Get().give = nullptr;
  });
}

bool TrackLinks::IsCD(eCoolDownType type) {
  return Boosts::IsCD(type);
}

std::string TrackLinks::GetTrailColor() {
  return Get().take ? Get().take() : "000000";
}

// Without a receiver the returned colour is simply dropped.
void TrackLinks::PutTrailColor(std::string color) {
  if (Get().give) Get().give(std::move(color));
}

}  // namespace game
