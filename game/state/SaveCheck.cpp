/*
 * Vets a record just parsed from a slot's text: the first bad stage throws, which TryRead turns
 * into no record, so that Load can fall back to the other slot.
 */
#include "game/state/SaveCheck.h"

#include <fmt/format.h>

#include <string>

#include "game/core/BigFloat.h"
#include "game/state/SaveText.h"

namespace game {
namespace {

[[noreturn]] void Refuse(const std::string& member, const std::string& problem) {
  throw SaveTextError(
      fmt::format("save text {}: {} (the game never writes that)", member, problem));
}

void NotNegative(const std::string& member, const BigFloat& amount) {
  // Zero passes; Money of -5 in stage 3 is refused as "/SceneDatas/3/Money".
  if (amount < BigFloat(0)) Refuse(member, "a negative amount");
}

}  // namespace

void CheckSaveRecord(const PlayerData& data) {
  for (const auto& [stage, scene] : data.SceneDatas) {
    const std::string at = fmt::format("/SceneDatas/{}", stage);
    // Stages are the game scenes' build indices, from 1: any other holds no progress to play.
    if (stage < 1) Refuse(at, fmt::format("{} is below 1", stage));
    NotNegative(at + "/Money", scene.Money);
    NotNegative(at + "/MoneyPer", scene.MoneyPer);
  }
}

// A record with no stages passes CheckSaveRecord, so the loader asks this separately when choosing
// between slots.
bool HasStageData(const PlayerData& data) {
  return !data.SceneDatas.empty();
}

}  // namespace game
