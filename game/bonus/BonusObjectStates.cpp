/*
 * Builds the runner's lap from one template, filled in four times: straight up, upper circle,
 * straight down, down circle, and round again. Each frame the current segment moves the runner and
 * tests for arrival, then asks the runner for the next state. That request comes back through the
 * context, which makes a new state object for it.
 */
#include "game/bonus/BonusObjectStates.h"

#include "game/bonus/BonusObject.h"

namespace game {
namespace {

// A segment: its motion each frame, its arrival test, the segment after it.
template <eBonusObjectState S, void (BonusObject::*Run)(), bool (AnimalRun::*Arrived)() const,
          eBonusObjectState Next>
class BonusObjectSegment final : public ABonusObjectState {
 public:
  using ABonusObjectState::ABonusObjectState;
  eBonusObjectState State() const override { return S; }
  void StateUpdate() override {
    (runner_.*Run)();
    // This puts another object in the machine in place of this one, so it stays the last
    // statement.
    if ((runner_.*Arrived)()) runner_.SetState(Next);
  }
  // Runs on arrival and also when MoveOut cuts the segment short, so the next segment starts from
  // an exact point either way.
  void StateEnd() override { runner_.SetRunEndPosition(S); }
};

using BonusObjectStraightUp =
    BonusObjectSegment<eBonusObjectState::StraightUp, &BonusObject::RunStraightUp,
                       &AnimalRun::ArrivalStraightUpEndPoint, eBonusObjectState::UpperCircle>;
using BonusObjectUpperCircle =
    BonusObjectSegment<eBonusObjectState::UpperCircle, &BonusObject::RunUpperCircle,
                       &AnimalRun::ArrivalUpperCircleEndPoint, eBonusObjectState::StraightDown>;
using BonusObjectStraightDown =
    BonusObjectSegment<eBonusObjectState::StraightDown, &BonusObject::RunStraightDown,
                       &AnimalRun::ArrivalStraightDownEndPoint, eBonusObjectState::DownCircle>;
using BonusObjectDownCircle =
    BonusObjectSegment<eBonusObjectState::DownCircle, &BonusObject::RunDownCircle,
                       &AnimalRun::ArrivalDownCircleEndPoint, eBonusObjectState::StraightUp>;

std::shared_ptr<ABonusObjectState> MakeBonusObjectState(BonusObject& runner,
                                                        eBonusObjectState state) {
  switch (state) {
    case eBonusObjectState::StraightUp:
      return std::make_shared<BonusObjectStraightUp>(runner);
    case eBonusObjectState::UpperCircle:
      return std::make_shared<BonusObjectUpperCircle>(runner);
    case eBonusObjectState::StraightDown:
      return std::make_shared<BonusObjectStraightDown>(runner);
    case eBonusObjectState::DownCircle:
      return std::make_shared<BonusObjectDownCircle>(runner);
    // None lands here, as does a value outside the enum: a state whose hooks are empty, so the
    // runner rests.
    default:
      return std::make_shared<BonusObjectState>(runner);
  }
}

}  // namespace

// The runner is still being constructed at this point, so its reference is only stored and none of
// its methods may be called.
BonusObjectStateContext::BonusObjectStateContext(BonusObject& runner) : runner_(runner) {
  StateMachine::SetState(std::make_shared<BonusObjectState>(runner));
}

void BonusObjectStateContext::SetState(eBonusObjectState state) {
  StateMachine::SetState(MakeBonusObjectState(runner_, state));
}

}  // namespace game
