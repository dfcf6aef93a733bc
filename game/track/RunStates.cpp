/*
 * Drives a runner round the track as a chain of state objects. Each lap state moves the runner
 * through the shared HamsterRun, tests for its segment's end and then asks for the next: up, upper
 * circle, down, down circle and up again. The states keep no progress of their own, so
 * RunStateContext can build a fresh one for each change.
 */
#include "game/track/RunStates.h"

#include "game/track/HamsterRun.h"

namespace game {
namespace {

class RunStateReady final : public aRunState {
 public:
  using aRunState::aRunState;
  eRunState State() const override { return eRunState::Ready; }
  // This state has no end test of its own; the switch to the first lap segment has to come from
  // elsewhere.
  void StateUpdate() override { runner_.RunToStart(); }
  void StateEnd() override { runner_.SetRunEndPosition(eRunState::Ready); }
};

class RunStateStraightUp final : public aRunState {
 public:
  using aRunState::aRunState;
  eRunState State() const override { return eRunState::StraightUp; }
  void StateUpdate() override {
    runner_.RunStraightUp();
    // Keep the switch last: it asks for this state to be replaced while its own update is still
    // running.
    if (runner_.ArrivalStraightUpEndPoint()) runner_.SetState(eRunState::UpperCircle);
  }
  void StateEnd() override { runner_.SetRunEndPosition(eRunState::StraightUp); }
};

class RunStateUpperCircle final : public aRunState {
 public:
  using aRunState::aRunState;
  eRunState State() const override { return eRunState::UpperCircle; }
  void StateUpdate() override {
    runner_.RunUpperCircle();
    // TrackPlanner counts this arc as ended at y <= UpperPoint.y, which already holds where it
    // begins (3 <= 3 on an unshifted lane), so the step must come before the test.
    if (runner_.ArrivalUpperCircleEndPoint()) runner_.SetState(eRunState::StraightDown);
  }
  void StateEnd() override { runner_.SetRunEndPosition(eRunState::UpperCircle); }
};

class RunStateStraightDown final : public aRunState {
 public:
  using aRunState::aRunState;
  eRunState State() const override { return eRunState::StraightDown; }
  void StateUpdate() override {
    runner_.RunStraightDown();
    if (runner_.ArrivalStraightDownEndPoint()) runner_.SetState(eRunState::DownCircle);
  }
  void StateEnd() override { runner_.SetRunEndPosition(eRunState::StraightDown); }
};

class RunStateDownCircle final : public aRunState {
 public:
  using aRunState::aRunState;
  eRunState State() const override { return eRunState::DownCircle; }
  void StateUpdate() override {
    runner_.RunDownCircle();
    if (runner_.ArrivalDownCircleEndPoint()) runner_.SetState(eRunState::StraightUp);
  }
  void StateEnd() override { runner_.SetRunEndPosition(eRunState::DownCircle); }
};

std::shared_ptr<aRunState> MakeRunState(HamsterRun& runner, eRunState state) {
  switch (state) {
    case eRunState::Ready:
      return std::make_shared<RunStateReady>(runner);
    case eRunState::StraightUp:
      return std::make_shared<RunStateStraightUp>(runner);
    case eRunState::UpperCircle:
      return std::make_shared<RunStateUpperCircle>(runner);
    case eRunState::StraightDown:
      return std::make_shared<RunStateStraightDown>(runner);
    case eRunState::DownCircle:
      return std::make_shared<RunStateDownCircle>(runner);
    // None and values without a class here get the idle state, so the result is never null.
    default:
      return std::make_shared<RunState>(runner);
  }
}

}  // namespace

RunStateContext::RunStateContext(HamsterRun& runner) : runner_(runner) {
  StateMachine::SetState(std::make_shared<RunState>(runner));
}

void RunStateContext::SetState(eRunState state) {
  StateMachine::SetState(MakeRunState(runner_, state));
}

}  // namespace game
