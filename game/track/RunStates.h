#pragma once

#include <memory>

#include "game/core/GameEnums.h"
#include "game/core/State.h"

namespace game {

class HamsterRun;

// One segment of a runner's lap (or its run-in). Each frame's update moves the runner and asks
// whether the segment is over; ending snaps it onto the segment's exact end.
class aRunState {
 public:
  explicit aRunState(HamsterRun& runner) : runner_(runner) {}
  virtual ~aRunState() = default;
  aRunState(const aRunState&) = delete;
  aRunState& operator=(const aRunState&) = delete;
  virtual eRunState State() const = 0;
  virtual void StateStart() {}
  virtual void StateUpdate() {}
  virtual void StateEnd() {}

 protected:
  HamsterRun& runner_;
};

// The state that does nothing: before a start and after the runner left.
class RunState final : public aRunState {
 public:
  using aRunState::aRunState;
  eRunState State() const override { return eRunState::None; }
};

class RunStateContext : public StateMachine<aRunState> {
 public:
  // In the state that does nothing.
  explicit RunStateContext(HamsterRun& runner);
  // Ends the current state, then makes and starts a fresh one for the value.
  void SetState(eRunState state);
  eRunState GetState() const { return CurrentValue(); }

 private:
  HamsterRun& runner_;
};

}  // namespace game
