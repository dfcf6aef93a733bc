#pragma once

#include <memory>

namespace game {

// The owner of a state machine.
class IStateObject {
 public:
  virtual ~IStateObject() = default;
};

class IState {
 public:
  explicit IState(IStateObject* owner) : StateObject(owner) {}
  virtual ~IState() = default;
  virtual void StateStart() = 0;
  virtual void StateUpdate() = 0;
  virtual void StateEnd() = 0;

  IStateObject* StateObject;
};

// Holds the current state. A change ends the old state, stores the new one, then starts it, so a
// StateStart may change the state again; states are shared so the one whose StateStart is
// running stays alive while it is replaced.
class IStateContext {
 public:
  virtual ~IStateContext() = default;
  void SetState(std::shared_ptr<IState> next) {
    if (State) State->StateEnd();
    State = next;
    if (next) next->StateStart();
  }
  void StateUpdate() {
    if (auto current = State) current->StateUpdate();
  }

  std::shared_ptr<IState> State;
};

// The entities' convention: states are chosen by an enumeration value and a fresh state object
// is built for every change through the context's factory.
template <class E, class S>
class EnumStateContext {
 public:
  virtual ~EnumStateContext() = default;
  void SetState(E value) {
    if (current_) current_->StateEnd();
    std::shared_ptr<S> next = MakeState(value);
    value_ = value;
    current_ = next;
    if (next) next->StateStart();
  }
  void StateUpdate() {
    if (auto s = current_) s->StateUpdate();
  }
  E CurrentStateValue() const { return value_; }
  const std::shared_ptr<S>& CurrentState() const { return current_; }

 protected:
  // A fresh state for the value; values without a class of their own get a state that does
  // nothing.
  virtual std::shared_ptr<S> MakeState(E value) = 0;

 private:
  E value_{};
  std::shared_ptr<S> current_;
};

}  // namespace game
