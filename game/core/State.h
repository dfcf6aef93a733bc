#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace game {

// Every state machine of the game (a hamster's, a runner's, a box's, the spawner's, a boost's)
// is this one over its own state base: it holds the current state and hands it the machine's
// events. A state base S has StateStart() and StateEnd(), and StateUpdate() where the machine
// ticks. Each machine builds its states from its own values and hands them to SetState.
template <class S>
class StateMachine {
 public:
  // Ends the current state (if any), stores `next`, then starts it (if any). The new state is
  // current before its start runs, so a start may change the state again. The states are shared:
  // one that changes the state from its own start, update or event stays alive until it returns.
  void SetState(std::shared_ptr<S> next) {
    std::shared_ptr<S> old = state_;
    if (old) old->StateEnd();
    state_ = next;
    if (next) next->StateStart();
  }

  // Runs one operation of the current state, if there is one (a tick, a tap, a drag).
  template <class Op, class... Args>
  void Forward(Op op, Args&&... args) {
    if (std::shared_ptr<S> s = state_) std::invoke(op, *s, std::forward<Args>(args)...);
  }
  void StateUpdate() { Forward(&S::StateUpdate); }

  S* Current() const { return state_.get(); }
  // The current state's value; the enumeration's zero (None) when there is no state.
  auto CurrentValue() const requires requires(const S& s) { s.State(); }
  {
    using E = decltype(std::declval<const S&>().State());
    return state_ ? state_->State() : E{};
  }

 private:
  std::shared_ptr<S> state_;
};

// The owner of a state machine.
class IStateObject {
 public:
  virtual ~IStateObject() = default;
};

// The plainest state: it knows its owner and does its work as it starts, each tick and as it
// ends.
class IState {
 public:
  explicit IState(IStateObject* owner) : StateObject(owner) {}
  virtual ~IState() = default;
  virtual void StateStart() = 0;
  virtual void StateUpdate() = 0;
  virtual void StateEnd() = 0;

  IStateObject* StateObject;
};

using IStateContext = StateMachine<IState>;

}  // namespace game
