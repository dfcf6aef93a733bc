/*
 * Puts places on the board and arranges them, with one strategy for each range of levels.
 * RecoverPlace loads the starting places one after another, and AddPlace loads one more after the
 * level has risen. Each new place goes through PlaceGroup::AddPlaceList, which numbers it by its
 * order of arrival, so the loads are awaited in turn rather than run together. From level 2 on, a
 * Layout function works out position and scale from the index, and can therefore be run again over
 * a board that is already filled.
 */
#include "game/board/PlaceCloneStrategy.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/state/ValueSystem.h"

namespace game {
namespace {

void Put(Place& place, float x, float y, float scale) {
  place.GetNode().SetLocalPosition({x, y, 0});
  place.GetNode().SetLocalScale({scale, scale, scale});
}

int CurrentLevel() {
  return ValueSystem::Instance().Level();
}

}  // namespace

engine::Task<Place*> IPlaceCloneStrategy::ClonePlace() {
  auto load = ResourceStation::LoadInstance(eBundle::Game, "Place", &PlaceGroup_.TransformThis());
  engine::Node* node = co_await load;
  co_return node->GetComponent<Place>();
}

// ---- level 1 ----

engine::Task<void> PlaceCloneLv1::RecoverPlace() {
  for (int i = 0; i < 4; ++i) {
    auto clone = ClonePlace();
    Place* place = co_await clone;
    if (!place) co_return;
    // Index 0 lands at (-1.5, -2), 1 at (1.5, -2), 2 at (-1.5, 2) and 3 at (1.5, 2).
    place->GetNode().SetLocalPosition(
        {-1.5f + SpaceX * float(i % 2), -2.f + SpaceY * float(i / 2), 0});
    PlaceGroup_.AddPlaceList(*place);
  }
}

engine::Task<void> PlaceCloneLv1::AddPlace() {
  co_return;
}

// ---- levels 2 to 7 ----

void PlaceCloneLv2_7::Layout(Place& place, int i, int n) const {
  // Level 2 gives AddPlaceCount 1 and entry 0, level 7 gives entry 5; the clamp keeps other counts
  // inside the tables.
  const int k = std::clamp(AddPlaceCount - 1, 0, int(Starts.size()) - 1);
  const engine::Vec2 start = Starts[std::size_t(k)], space = Spaces[std::size_t(k)];
  // At level 2 the board has five places, so index 4 gets x 0 and y -3.1 + 3.1 * 2 = 3.1.
  const bool aloneOnTop = i == n - 1 && AddPlaceCount % 2 != 0;
  const float x = aloneOnTop ? 0.f : start.x + space.x * float(i % 2);
  Put(place, x, start.y + space.y * float(i / 2), Scales[std::size_t(k)]);
}

engine::Task<void> PlaceCloneLv2_7::RecoverPlace() {
  const int n = AddPlaceCount + 4;
  for (int i = 0; i < n; ++i) {
    auto clone = ClonePlace();
    Place* place = co_await clone;
    if (!place) co_return;
    Layout(*place, i, n);
    PlaceGroup_.AddPlaceList(*place);
  }
}

engine::Task<void> PlaceCloneLv2_7::AddPlace() {
  const int level = CurrentLevel();
  if (level < 2 || level > 7) co_return;
  auto clone = ClonePlace();
  Place* added = co_await clone;
  if (!added) co_return;
  // Added before the layout, so that n counts the new place and the loop reaches it.
  PlaceGroup_.AddPlaceList(*added);
  const auto& places = PlaceGroup_.Places();
  const int n = int(places.size());
  // The old places move too, since start, spacing and scale depend on the level: from level 3 to 4
  // the scale drops from 1.0 to 0.9.
  for (int i = 0; i < n; ++i) Layout(*places[std::size_t(i)], i, n);
}

// ---- level 8 and above ----

void PlaceCloneLv8_More::Layout(int total) const {
  // The order of the passes matters, because the last one keeps the y that the first one set. At
  // level 8 the total is 11: indexes 8 and 9 start in the top row at y 4, index 10 joins them at x
  // 2, and the last pass moves 8 to x -2 and 9 to x 0, all at scale 0.65.
  const auto& places = PlaceGroup_.Places();
  const int n = int(places.size());
  auto at = [&](int i) -> Place* { return i >= 0 && i < n ? places[std::size_t(i)] : nullptr; };
  // Two columns of five rows.
  for (int i = 0; i < std::min(10, total); ++i)
    if (Place* p = at(i)) Put(*p, -1.5f + 3.f * float(i % 2), -4.f + 2.f * float(i / 2), 0.8f);
  // A third column on the right, from the top row down.
  for (int i = 10; i < total; ++i)
    if (Place* p = at(i)) Put(*p, 2.f, 4.f - 2.f * float(i - 10), 0.65f);
  // The rows beside it become three columns.
  for (int i = 9; i > 9 - 2 * AddPlaceCount && i >= 0; --i)
    if (Place* p = at(i)) Put(*p, i % 2 != 0 ? 0.f : -2.f, p->GetNode().LocalPosition().y, 0.65f);
}

engine::Task<void> PlaceCloneLv8_More::RecoverPlace() {
  const int total = AddPlaceCount + 10;
  for (int i = 0; i < total; ++i) {
    auto clone = ClonePlace();
    Place* place = co_await clone;
    if (!place) co_return;
    PlaceGroup_.AddPlaceList(*place);
  }
  // Laid out once at the end, as the later passes move places that the first one has already set.
  Layout(total);
}

engine::Task<void> PlaceCloneLv8_More::AddPlace() {
  // Level 12 brings the fifteenth place; higher levels add none.
  if (CurrentLevel() > 12) co_return;
  auto clone = ClonePlace();
  Place* added = co_await clone;
  if (!added) co_return;
  PlaceGroup_.AddPlaceList(*added);
  Layout(AddPlaceCount + 10);
}

}  // namespace game
