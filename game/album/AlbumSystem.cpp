/*
 * Derives the state of the album's gifts from the hamster table, the kinds had and the decorations
 * owned. MilestonesFor gets all of these as arguments, PlayerMilestones feeds it the current
 * player's, and nothing is stored between calls.
 */
#include "game/album/AlbumSystem.h"

#include <optional>

#include "game/assets/ResourceStation.h"
#include "game/presentation/BackgroundSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"

namespace game {

AlbumSystem::Milestones AlbumSystem::MilestonesFor(
    const HamsterTable& table, int stage, const std::function<bool(const std::string&)>& had,
    eFeatureDeco owned) {
  Milestones out{};
  for (int k = 1; k <= GiftCount; ++k) {
    const eFeatureDeco deco = BackgroundSystem::kAll[std::size_t(k - 1)];
    // Gift 3, for example, asks for the stage's level 12 kind and fills index 2.
    const std::optional<std::string> id = table.LevelToID(stage, LevelPerGift * k);
    eMilestone& m = out[std::size_t(k - 1)];
    // A stage without a kind at that level keeps the gift locked, even if the decoration is owned.
    if (!id || !had(*id))
      m = eMilestone::Locked;
    else
      m = HasFlag(owned, deco) ? eMilestone::Claimed : eMilestone::Gift;
  }
  return out;
}

AlbumSystem::Milestones AlbumSystem::PlayerMilestones() {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  return MilestonesFor(
      ResourceStation::Table<HamsterTable>(), data.NowScene(),
      [&data](const std::string& id) { return data.HaveHamster(id); }, data.FeatureDeco());
}

bool AlbumSystem::AnyGift(const Milestones& milestones) {
  for (eMilestone m : milestones)
    if (m == eMilestone::Gift) return true;
  return false;
}

}  // namespace game
