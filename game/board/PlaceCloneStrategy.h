#pragma once

#include <array>
#include <memory>

#include "engine/core/Task.h"
#include "engine/math/Vec.h"

namespace game {

class Place;
class PlaceGroup;

// How many places the board has at a level and where they stand. Positions and scales are local
// to the board's object: x to the right, y up, row 0 at the bottom. Places appear at once, with
// no animation, and are never removed.
class IPlaceCloneStrategy {
 public:
  explicit IPlaceCloneStrategy(PlaceGroup& placeGroup) : PlaceGroup_(placeGroup) {}
  virtual ~IPlaceCloneStrategy() = default;
  // The whole board of the level, at start-up.
  virtual engine::Task<void> RecoverPlace() = 0;
  // One place more when the level allows it, and the board laid out again.
  virtual engine::Task<void> AddPlace() = 0;

 protected:
  // A new place under the board's object (a plain load of the template, not the pool); it is
  // not on the board until AddPlaceList.
  engine::Task<Place*> ClonePlace();
  PlaceGroup& PlaceGroup_;
};

class PlaceCloneStrategyContext {
 public:
  explicit PlaceCloneStrategyContext(std::unique_ptr<IPlaceCloneStrategy> strategy)
      : PlaceCloneStrategy(std::move(strategy)) {}
  engine::Task<void> RecoverPlace() { return PlaceCloneStrategy->RecoverPlace(); }
  engine::Task<void> AddPlace() { return PlaceCloneStrategy->AddPlace(); }
  const IPlaceCloneStrategy& Strategy() const { return *PlaceCloneStrategy; }

 private:
  std::unique_ptr<IPlaceCloneStrategy> PlaceCloneStrategy;
};

// Level 1: four places in two rows, at the template's own scale.
class PlaceCloneLv1 : public IPlaceCloneStrategy {
 public:
  static constexpr float SpaceX = 3.0f;
  static constexpr float SpaceY = 4.0f;
  using IPlaceCloneStrategy::IPlaceCloneStrategy;
  engine::Task<void> RecoverPlace() override;
  engine::Task<void> AddPlace() override;
};

// Levels 2 to 7: five to ten places in two columns, shrinking; an odd last place sits alone in
// the middle of the top row.
class PlaceCloneLv2_7 : public IPlaceCloneStrategy {
 public:
  static constexpr std::array<engine::Vec2, 6> Starts{{{-1.75f, -3.1f},
                                                       {-1.75f, -3.1f},
                                                       {-1.5f, -4.0f},
                                                       {-1.5f, -4.0f},
                                                       {-1.5f, -4.0f},
                                                       {-1.5f, -4.0f}}};
  static constexpr std::array<engine::Vec2, 6> Spaces{
      {{3.5f, 3.1f}, {3.5f, 3.1f}, {3.0f, 2.5f}, {3.0f, 2.5f}, {3.0f, 2.0f}, {3.0f, 2.0f}}};
  static constexpr std::array<float, 6> Scales{1.0f, 1.0f, 0.9f, 0.9f, 0.8f, 0.8f};

  PlaceCloneLv2_7(PlaceGroup& placeGroup, int level)
      : IPlaceCloneStrategy(placeGroup), AddPlaceCount(level - 1) {}
  engine::Task<void> RecoverPlace() override;
  engine::Task<void> AddPlace() override;
  // Where place i of a board of n places stands.
  void Layout(Place& place, int i, int n) const;

  const int AddPlaceCount;
};

// Level 8 and above (and any level outside 1 to 7): eleven to fifteen places; the top rows of
// the two columns turn into three columns together with a third column on the right.
class PlaceCloneLv8_More : public IPlaceCloneStrategy {
 public:
  PlaceCloneLv8_More(PlaceGroup& placeGroup, int level)
      : IPlaceCloneStrategy(placeGroup), AddPlaceCount(level < 12 ? level - 7 : 5) {}
  engine::Task<void> RecoverPlace() override;
  engine::Task<void> AddPlace() override;
  // The three passes of the layout over the board, for a board of `total` places.
  void Layout(int total) const;

  const int AddPlaceCount;
};

}  // namespace game
