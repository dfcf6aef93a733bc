#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/board/HamsterRunGroupLink.h"
#include "game/core/SingletonMono.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class Hamster;
class HamsterTable;
class Place;
class PlaceCloneStrategyContext;

// The board: its places in board order (a place's index is its id), filled from the save record
// at start-up and written back when the game is left; it finds where a dragged hamster was let
// go, answers the board questions others ask, lights the merge hints while a hamster is dragged
// and gives the tutorial its pointer positions. Its object's children are the places.
class PlaceGroup : public engine::Component, public SingletonMono<PlaceGroup> {
 public:
  // No tie can beat it: the starting distance of the drop-target search.
  static constexpr float FarAway = 1e17f;
  // The guided steps' places.
  static constexpr int PLACE_1st_IDX = 2;
  static constexpr int PLACE_2nd_IDX = 1;
  // After a level-up the board grows by a place this much later.
  static constexpr float AddPlaceDelay = 0.6f;

  PlaceGroup();
  ~PlaceGroup() override;

  engine::Node& TransformThis() const { return GetNode(); }
  const std::vector<Place*>& Places() const { return places_; }
  const PlaceCloneStrategyContext* StrategyContext() const { return context_.get(); }

  // Start-up: the places of the level, then what the record says stands on them; a lesson
  // hamster among them glides in from `lessonFrom` (the quick-buy button it was bought with),
  // if given.
  engine::Task<void> Init(std::optional<engine::Vec2> lessonFrom);
  // The start-up's work, for whoever waits for the board.
  const engine::Task<void>& Initializing() const { return init_; }
  // Done once that work has finished (at once when none runs), for a routine to await.
  engine::Task<void> WaitInitialized() const;
  // A level rise: a place more, up to fifteen, and the board laid out again.
  engine::Task<void> AddPlace();
  void SetPlaceCloneStrategy();
  void AddPlaceList(Place& place);
  // A level gained in play grows the board (AddPlaceDelay later); the saved level arriving at
  // start-up does not.
  void OnLevelChange(int level);

  engine::Task<void> RecoverPlaceState(std::optional<engine::Vec2> lessonFrom);
  // Every place into the record (no storage write): the pause and quit saves call it first.
  void SetAllPlaces();

  // The place a box let go at pos was dropped on: of those it overlaps, the nearest to pos; ties
  // go to the earlier place. Null when it overlaps none.
  Place* GetOnPlace(const engine::BoxCollider2D& box, engine::Vec3 pos) const;
  std::vector<Place*> ListEmptyPlace() const;
  bool IsFull() const;
  bool IsAllDifferent() const;
  // The states in which a hamster can be merged into.
  static bool CanMergeState(const Hamster& hamster);

  void ShowSameIDPlaceTips(const std::string& id, const Place* samePlace);
  void ShowPlaceMergeTips(const Hamster& hamster);
  void HidePlaceTips();

  bool HasAnyIdleHamster() const;
  engine::Vec3 FingerPositionWithHamster() const;
  engine::Vec3 FingerPositionWithBox() const;
  engine::Vec3 MaxHamsterFinger_Position() const;
  Place* GetPlaceWithMinimumHamster() const;
  Place* GetPlaceWithMinimumIdleHamster() const;
  std::string Stage2ndHamster() const;

  void SetTutorial();
  // The guided step's place for its box: the first lesson place if free, else the second; -1.
  int TutorialBoxPlace() const;
  void OpenBall();
  void RefreshHaveHamsterRun(bool haveRatRun);

  // The sale lesson's switch of every board hamster into and out of its tutorial state.
  void ChangeAllHamsterState();
  void UndoAllHamsterState();

  // What the tutorial's hand follows on the board: a hamster pressed (the idle hint starts its
  // wait again), a lesson hamster come to rest or set running while the sale is taught (the
  // lesson aims at the lowest one), a hamster arrived on a place or sold from it (the sale hint
  // looks again).
  engine::Signal<> HamsterTouched;
  engine::Signal<Hamster&> TutorialHamsterReset;
  engine::Signal<> BoardChanged;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ObserveRunGroup();
  engine::Task<void> InitSequence(std::optional<engine::Vec2> lessonFrom);
  engine::Task<void> RestorePlace(Place& place, std::optional<engine::Vec2> lessonFrom);
  engine::Task<void> RestorePlaceLogged(Place& place, std::optional<engine::Vec2> lessonFrom);
  engine::Task<void> AddPlaceSequence();

  std::vector<Place*> places_;
  std::unique_ptr<PlaceCloneStrategyContext> context_;
  engine::Task<void> init_;
  bool observingLevel_ = false, laidOut_ = false;
  int level_ = 0;  // the level the board was laid out for
  engine::HandleBag growth_;
  engine::Handle haveHamsterRun_;
};

}  // namespace game
