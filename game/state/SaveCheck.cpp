/*
 * Judges a record already parsed from save text and throws at the first value out of bounds,
 * leaving the record unchanged. SLMaster's slot reading runs it right after parsing, so a refusal
 * counts like unreadable text and the other slot gets its turn.
 */
#include "game/state/SaveCheck.h"

#include <fmt/format.h>

#include <string>

#include "game/core/BigFloat.h"
#include "game/state/SaveText.h"

namespace game {
namespace {

// Every bit a member of the set has.
constexpr int kFeatureTips =
    1 | 2 | 4 | 8 | 32 | 64 | 128 | 256 | 1024 | 2048 | 4096 | 8192 | 16384 | 32768 | 65536;
constexpr int kFeatureDecos = 1 | 2 | 4 | 8 | 16 | 32;
// Must name the highest member: a later one would make valid saves fail InRange.
constexpr int kLastBoxType = int(eBoxType::Tutorial);
constexpr int kLastRunState = int(eRunState::Ready);

[[noreturn]] void Refuse(const std::string& member, const std::string& problem) {
  throw SaveTextError(
      fmt::format("save text {}: {} (the game never writes that)", member, problem));
}

void AtLeast(const std::string& member, int value, int least) {
  if (value < least) Refuse(member, fmt::format("{} is below {}", value, least));
}

void InRange(const std::string& member, int value, int last) {
  if (value < 0 || value > last)
    Refuse(member, fmt::format("{} is not one of 0 to {}", value, last));
}

// Masks out the known bits and refuses any remainder: with the decos' 63, a value of 65 leaves 64.
void Bits(const std::string& member, int value, int known) {
  if (value < 0 || (value & ~known) != 0)
    Refuse(member, fmt::format("{} has bits that are no member", value));
}

// Text that TryParse cannot read is not judged here.
void NotNegative(const std::string& member, const std::string& amount) {
  const auto value = BigFloat::TryParse(amount);
  if (value && *value < BigFloat(0)) Refuse(member, "a negative amount");
}

}  // namespace

void CheckSaveRecord(const PlayerData& data) {
  // Steps still to come are added to the enumeration; a negative one is never one.
  AtLeast("/TutorialStep", int(data.TutorialStep), 0);
  Bits("/FeatureTip", int(data.FeatureTip), kFeatureTips);
  Bits("/FeatureDeco", int(data.FeatureDeco), kFeatureDecos);
  for (const auto& [stage, scene] : data.SceneDatas) {
    // Builds the path shown in the error, such as /SceneDatas/1/PlaceState/3/BoxType.
    const std::string at = fmt::format("/SceneDatas/{}", stage);
    AtLeast(at, stage, 1);  // stages are the game scenes' build indices, from 1
    NotNegative(at + "/Money", scene.Money);
    NotNegative(at + "/MoneyPer", scene.MoneyPer);
    AtLeast(at + "/Level", scene.Level, 1);
    AtLeast(at + "/Exp", scene.Exp, 0);
    for (const auto& [place, state] : scene.PlaceState) {
      const std::string p = fmt::format("{}/PlaceState/{}", at, place);
      AtLeast(p, place, 0);
      InRange(p + "/BoxType", int(state.BoxType), kLastBoxType);
      InRange(p + "/HamsterRunSaveState/State", int(state.HamsterRunSaveState.State),
              kLastRunState);
    }
    for (const auto& [id, buy] : scene.HamsterBuyStates)
      AtLeast(fmt::format("{}/HamsterBuyStates/{}/MoneyTimes", at, id), buy.MoneyTimes, 0);
  }
}

// A record without stages passes CheckSaveRecord, so SLMaster asks this separately when choosing
// between slots.
bool HasStageData(const PlayerData& data) {
  return !data.SceneDatas.empty();
}

}  // namespace game
