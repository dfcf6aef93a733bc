#pragma once

#include <memory>
#include <string_view>

#include "engine/input/PointerEvents.h"
#include "game/core/State.h"

namespace game {

class Hamster;
class Place;

// What a hamster is doing: the board family, the running family (it has a runner on the
// track) and the tutorial variants of both. The values are fixed.
enum class eHamsterState {
  None = 0,
  Idle = 1,
  Drag = 2,
  CheckPlace = 3,
  CheckBox = 4,
  CheckHamster = 5,
  MoveToPlace = 6,
  Merging = 7,
  Sell = 8,
  StartRun = 9,
  RecoverRun = 10,
  Running = 11,
  RunDrag = 12,
  RunCheckPlace = 13,
  RunCheckHamster = 14,
  RunMoveToPlace = 15,
  RunMerging = 16,
  RunSell = 17,
  EndRun = 18,
  TutorialIdle = 19,
  TutorialDrag = 20,
  TutorialCheckPlace = 21,
  TutorialCheckHamster = 22,
  TutorialMoveToPlace = 23,
  TutorialMerging = 24,
  TutorialStartRun = 25,
  TutorialRecoverRun = 26,
  TutorialRunning = 27,
  TutorialRunDrag = 28,
  TutorialRunCheckPlace = 29,
  TutorialRunCheckHamster = 30,
  TutorialRunMoveToPlace = 31,
  TutorialRunMerging = 32,
  TutorialEndRun = 33,
};

// "TutorialIdle"; the value in decimal for one without a name.
std::string_view HamsterStateName(eHamsterState state);

// One state of a hamster. Input the state does not handle is dropped; no state does anything
// per tick: everything follows input, finished moves and finished loads.
class aHamsterState {
 public:
  explicit aHamsterState(Hamster& hamster) : hamster_(hamster) {}
  virtual ~aHamsterState() = default;
  aHamsterState(const aHamsterState&) = delete;
  aHamsterState& operator=(const aHamsterState&) = delete;

  virtual eHamsterState State() const = 0;
  virtual void StateStart() {}
  virtual void StateUpdate() {}
  virtual void StateEnd() {}
  virtual void OnPointerDown(const engine::PointerEventData&) {}
  virtual void OnBeginDrag(const engine::PointerEventData&) {}
  virtual void OnDrag(const engine::PointerEventData&) {}
  virtual void OnEndDrag(const engine::PointerEventData&) {}
  virtual void OnPointerUp(const engine::PointerEventData&) {}

 protected:
  Hamster& hamster_;
};

// The state machine a hamster owns. Every change makes a fresh state object for the value.
class HamsterStateContext : public StateMachine<aHamsterState> {
 public:
  // In the base state.
  explicit HamsterStateContext(Hamster& hamster);

  void SetState(eHamsterState s);
  // For the states aimed at a target place (checks and merges).
  void SetState(eHamsterState s, Place* place);
  eHamsterState GetNowState() const { return CurrentValue(); }

 private:
  Hamster& hamster_;
};

// The factories: the state of each value, or the base state (which ignores everything) for a
// value that has no class of its own (or needs a place when none is given).
std::shared_ptr<aHamsterState> MakeHamsterState(Hamster& hamster, eHamsterState s);
std::shared_ptr<aHamsterState> MakeHamsterState(Hamster& hamster, eHamsterState s, Place* place);

}  // namespace game
