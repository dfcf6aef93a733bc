/*
 * Empties and refills the whole board for testing, in one coroutine that the place group runs:
 * each place loses its box or hamster, then gets the hamster of its own number before the next
 * place is touched.
 */
#include "game/settings/DebugCheats.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/boxes/Box.h"
#include "game/services/DebugMode.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"

namespace game {

void DebugCheats::CloneAllDifferent() {
  PlaceGroup::Instance().StartRoutine(CloneAllDifferentAsync());
}

engine::Task<void> DebugCheats::CloneAllDifferentAsync() {
  // The check is made in the coroutine itself, so a direct call is refused as well.
  if (!DebugMode::CanCheat()) co_return;
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  const std::vector<Place*> places = PlaceGroup::Instance().Places();
  for (std::size_t i = 0; i < places.size(); ++i) {
    Place& place = *places[i];
    if (IPlaceBox* held = place.GetBox()) {
      // Both sides of the link are cleared before the box leaves, so neither still points to the
      // other.
      place.SetBox(nullptr);
      if (auto* box = dynamic_cast<Box*>(held)) {
        box->SetPlace(nullptr);
        box->MoveOutGame();
      }
    }
    if (Hamster* hamster = place.GetHamster()) {
      hamster->LeaveTrack();
      place.SetHamster(nullptr, false);
      hamster->MoveOut();
    }
    PlayerDataSystem::Instance().SetPlaceStateEmpty(place.PlaceID, false);
    // Places count from 0 and ids from 1, so place 4 asks for Hamster1_5.
    const std::string id = fmt::format("Hamster1_{}", i + 1);
    if (!hamsters.Contains(id)) continue;
    auto clone = place.CloneHamster(id, false, true);
    co_await clone;
  }
  engine::Log::Info("cheat: one hamster of every level on the board");
}

}  // namespace game
