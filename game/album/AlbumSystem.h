#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Signal.h"
#include "game/core/GameEnums.h"
#include "game/core/Singleton.h"

namespace game {

class HamsterTable;

// Where one of the six decoration gifts stands on the album's milestone bar.
enum class eMilestone { Locked, Gift, Claimed };

// The album's rules and its links with the screens above it.
class AlbumSystem : public Singleton<AlbumSystem> {
 public:
  static constexpr int GiftCount = 6;
  static constexpr int LevelPerGift = 4;  // decoration k comes with the level 4k hamster

  using Milestones = std::array<eMilestone, GiftCount>;
  // Each gift's state for a stage: locked until the stage's level-4k kind has been had, then a
  // gift until its decoration is owned, then claimed.
  static Milestones MilestonesFor(const HamsterTable& table, int stage,
                                  const std::function<bool(const std::string&)>& had,
                                  eFeatureDeco owned);
  // The player's own, for the stage being played.
  static Milestones PlayerMilestones();
  // Any gift waiting to be claimed.
  static bool AnyGift(const Milestones& milestones);

  // The album opened or closed, or a gift was claimed: the main screen looks again at the
  // album button's mark and glow.
  engine::Signal<> MarksRefresh;
};

}  // namespace game
