#pragma once

namespace game {

// The developers' switch: with --dev (a run from a developer's tree) the cheats are allowed
// (README, "Development"); a player's game never has them.
class DebugMode {
 public:
  static bool CanCheat();
};

}  // namespace game
