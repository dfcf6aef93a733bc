/*
 * Takes a runner round its lap as a state machine in which each update moves the runner one step,
 * tests for the segment's end and, once there, asks the runner to switch state. The four segments
 * form a ring that has no exit of its own, so a runner laps until SetState is called from
 * elsewhere. RunStateContext owns the current state and orders every change: the old one ends,
 * then the new one is stored and started.
 */
#include "game/track/RunStates.h"

#include "game/track/HamsterRun.h"

namespace game {
namespace {

// Unlike the lap segments, the run-in tests for no arrival here, so leaving it is up to RunToStart
// or another caller of SetState.
class RunStateReady final : public aRunState {
 public:
  using aRunState::aRunState;
  eRunState State() const override { return eRunState::Ready; }
  void StateUpdate() override { runner_.RunToStart(); }
  void StateEnd() override { runner_.SetRunEndPosition(eRunState::Ready); }
};

class RunStateStraightUp final : public aRunState {
 public:
  using aRunState::aRunState;
  eRunState State() const override { return eRunState::StraightUp; }
  void StateUpdate() override {
    runner_.RunStraightUp();
    // The test follows the step, which may overshoot the end. Switching runs StateEnd within the
    // same update, so the overshoot is not carried into the half circle.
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
    // Closes the ring: the next lap starts on the right straight again, without passing through
    // Ready.
    if (runner_.ArrivalDownCircleEndPoint()) runner_.SetState(eRunState::StraightUp);
  }
  void StateEnd() override { runner_.SetRunEndPosition(eRunState::DownCircle); }
};

}  // namespace

RunStateContext::RunStateContext(HamsterRun& runner)
    : runner_(runner), state_(std::make_shared<RunState>(runner)) {}

// Asking for the state already current is not ignored: it is ended and replaced by a new object.
void RunStateContext::SetState(eRunState state) {
  std::shared_ptr<aRunState> next;
  switch (state) {
    case eRunState::Ready:
      next = std::make_shared<RunStateReady>(runner_);
      break;
    case eRunState::StraightUp:
      next = std::make_shared<RunStateStraightUp>(runner_);
      break;
    case eRunState::UpperCircle:
      next = std::make_shared<RunStateUpperCircle>(runner_);
      break;
    case eRunState::StraightDown:
      next = std::make_shared<RunStateStraightDown>(runner_);
      break;
    case eRunState::DownCircle:
      next = std::make_shared<RunStateDownCircle>(runner_);
      break;
    // None and values without a segment of their own get the state that does nothing.
    default:
      next = std::make_shared<RunState>(runner_);
  }
  // The old state may be the caller (a segment switching to the next): keep it alive to return.
  std::shared_ptr<aRunState> old = state_;
  if (old) old->StateEnd();
  // Stored between the two calls, so GetState reports the old state during StateEnd and the new
  // one during StateStart.
  state_ = next;
  next->StateStart();
}

void RunStateContext::StateUpdate() {
  // The local copy shares ownership, so a state that replaces itself during its update is not
  // destroyed while still running.
  if (auto s = state_) s->StateUpdate();
}

}  // namespace game
