#pragma once

#include <functional>
#include <string>

#include "game/core/CoolDownObservers.h"

namespace game {

// What the track asks of services that sit above it, handed in at start-up (the game scene wires
// them): the shared pool of trail colours, and whether a boost runs (through `Boosts`).
// Without a source every runner's trail is "000000".
class TrackLinks {
 public:
  using TakeColor = std::function<std::string()>;
  using GiveColor = std::function<void(std::string)>;

  static void SetTrailColors(TakeColor take, GiveColor give);

  static bool IsCD(eCoolDownType type);
  static std::string GetTrailColor();
  static void PutTrailColor(std::string color);

 private:
  struct Links {
    TakeColor take;
    GiveColor give;
  };
  static Links& Get();
};

}  // namespace game
