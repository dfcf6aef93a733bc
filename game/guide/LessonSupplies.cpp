// What a record left in the middle of the lesson may lack for its step, given again.
#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/boxes/HamsterCloner.h"
#include "game/guide/TutorialGuide.h"
#include "game/quickbuy/DefaultHamster.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"

namespace game {
namespace {

// Counts this exact kind only; hamsters of other levels do not help a merge.
int CountOnBoard(const std::string& id) {
  int n = 0;
  for (const Place* place : PlaceGroup::Instance().Places())
    if (const Hamster* h = place->GetHamster(); h && h->ID == id) ++n;
  return n;
}

bool AnyHamsterOnBoard() {
  for (const Place* place : PlaceGroup::Instance().Places())
    if (place->HasHamster()) return true;
  return false;
}

bool AnyBoxOnBoard() {
  for (const Place* place : PlaceGroup::Instance().Places())
    if (place->HasBox()) return true;
  return false;
}

}  // namespace

// Tops the board up to the wanted number: with one on the board and two wanted, one is made. An
// empty id means the step lacks nothing. The id is taken by value so that it lives through the
// awaits, and each clone is finished before the next place is chosen.
engine::Task<void> TutorialGuide::GiveLessonHamsters(std::string id, int wanted) {
  if (id.empty()) co_return;
  HamsterCloner& cloner = HamsterCloner::Instance();
  for (int have = CountOnBoard(id); have < wanted; ++have) {
    // The lesson's places first, where the hand will point; any free place otherwise.
    Place* place = cloner.TutorialBuyPlace();
    if (!place) place = cloner.RandomEmptyPlace();
    // With no place to be had it stops quietly, even short of the wanted number.
    if (!place) co_return;
    engine::Log::Info(
        fmt::format("The lesson's step lacks {} on the board: it is given again", id));
    auto clone = place->TutorialCloneHamster(id, false, true, std::nullopt);
    co_await clone;
  }
}

// Looks only at the first entry of the tip sequence and leaves give empty when that step can be
// done with what is on the board.
engine::Task<void> TutorialGuide::SupplyCurrentStep() {
  const TutorialSystem::TipActions& steps = TutorialSystem::Instance().TipSequence();
  if (steps.empty()) co_return;
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  const std::string first = DefaultHamsterID();
  // A stage without a second hamster yields an empty id, for which GiveLessonHamsters does
  // nothing.
  const std::string second =
      table.Stage2ndHamster(PlayerDataSystem::Instance().NowScene()).value_or("");
  std::string give;
  int wanted = 1;
  switch (steps.front().first) {
    case eFeatureTip::DragToMerge1:
      give = first;
      wanted = 2;
      break;
    case eFeatureTip::DragToTrack1:
      // Any hamster can be dragged to the track, so one is given only to a board that has none.
      if (!AnyHamsterOnBoard()) give = second;
      break;
    case eFeatureTip::OpenBox:
      if (!AnyBoxOnBoard()) {
        PlaceGroup& board = PlaceGroup::Instance();
        const int index = board.TutorialBoxPlace();
        if (index < 0) co_return;
        engine::Log::Info("The lesson's box is not on the board: it is given again");
        auto box = board.Places()[std::size_t(index)]->CloneBox(eBoxType::Tutorial, second, true);
        co_await box;
      }
      // The box is all this step needs, so no hamsters are given.
      co_return;
    case eFeatureTip::DragToMerge2:
      give = second;
      wanted = 2;
      break;
    case eFeatureTip::DragToTrack2:
      // DragToMerge2 is done with a pair of second, so what it leaves for the track is the kind
      // after it.
      if (!AnyHamsterOnBoard()) give = table.Next(second);
      break;
    default:
      break;
  }
  auto hamsters = GiveLessonHamsters(give, wanted);
  co_await hamsters;
}

}  // namespace game
