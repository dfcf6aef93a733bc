#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/core/State.h"

namespace game {

class HamsterCloner;

// The spawner's loop, value by value; the values are fixed.
enum class eClonerState { None = 0, Wait = 1, Random = 2, Bonus = 3, CloneBox = 4, Tutorial = 5 };

// One step of the spawner's loop. There is no per-frame update: timed work runs in per-frame
// subscriptions that a state starts and cancels.
class IClonerState {
 public:
  explicit IClonerState(HamsterCloner& cloner) : cloner_(cloner) {}
  virtual ~IClonerState() = default;
  IClonerState(const IClonerState&) = delete;
  IClonerState& operator=(const IClonerState&) = delete;
  virtual eClonerState State() const = 0;
  virtual void StateStart() {}
  virtual void StateEnd() {}

 protected:
  HamsterCloner& cloner_;
};

// Nothing happens: None, and Tutorial (parked until the tutorial has sent a hamster running twice).
class ClonerState final : public IClonerState {
 public:
  ClonerState(HamsterCloner& cloner, eClonerState value) : IClonerState(cloner), value_(value) {}
  eClonerState State() const override { return value_; }

 private:
  eClonerState value_;
};

// Waits 15 to 25 seconds of game time, held while the spawner is stopped.
class ClonerStateWait final : public IClonerState {
 public:
  static constexpr float WaitMin = 15.f;
  static constexpr float WaitMax = 25.f;
  using IClonerState::IClonerState;
  eClonerState State() const override { return eClonerState::Wait; }
  void StateStart() override;
  void StateEnd() override { task_.Dispose(); }
  float WaitTime() const { return wait_; }
  float Elapsed() const { return elapsed_; }

 private:
  engine::Handle task_;
  float wait_ = 0, elapsed_ = 0;
};

// Chooses the bonus runner or a box, at once or on the first frame the spawner runs again.
class ClonerStateRandom final : public IClonerState {
 public:
  using IClonerState::IClonerState;
  eClonerState State() const override { return eClonerState::Random; }
  void StateStart() override;
  void StateEnd() override { task_.Dispose(); }

 private:
  void Decide();
  engine::Handle task_;
};

class ClonerStateBonus final : public IClonerState {
 public:
  using IClonerState::IClonerState;
  eClonerState State() const override { return eClonerState::Bonus; }
  void StateStart() override;
};

class ClonerStateCloneBox final : public IClonerState {
 public:
  using IClonerState::IClonerState;
  eClonerState State() const override { return eClonerState::CloneBox; }
  void StateStart() override;
};

class ClonerStateContext : public StateMachine<IClonerState> {
 public:
  // Starts in Wait.
  explicit ClonerStateContext(HamsterCloner& cloner);
  void SetState(eClonerState state);
  eClonerState StateNow() const { return CurrentValue(); }

 private:
  HamsterCloner& cloner_;
};

}  // namespace game
