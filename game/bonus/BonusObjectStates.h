#pragma once

#include <memory>

#include "game/core/State.h"
#include "game/track/TrackPlanner.h"

namespace game {

class BonusObject;

// The bonus runner's segments: the track's own numbering.
enum class eBonusObjectState {
  None = 0,
  StraightUp = 1,
  UpperCircle = 2,
  StraightDown = 3,
  DownCircle = 4
};

// One segment of the bonus runner's lap: each frame moves it and asks whether the segment is
// over; ending snaps it onto the segment's exact end.
class ABonusObjectState {
 public:
  explicit ABonusObjectState(BonusObject& runner) : runner_(runner) {}
  virtual ~ABonusObjectState() = default;
  ABonusObjectState(const ABonusObjectState&) = delete;
  ABonusObjectState& operator=(const ABonusObjectState&) = delete;
  virtual eBonusObjectState State() const { return eBonusObjectState::None; }
  virtual void StateStart() {}
  virtual void StateUpdate() {}
  virtual void StateEnd() {}

 protected:
  BonusObject& runner_;
};

// Off the track: nothing moves.
class BonusObjectState final : public ABonusObjectState {
 public:
  using ABonusObjectState::ABonusObjectState;
};

class BonusObjectStateContext : public StateMachine<ABonusObjectState> {
 public:
  explicit BonusObjectStateContext(BonusObject& runner);
  // Ends the current segment (snapping the runner to its end), then starts a fresh one.
  void SetState(eBonusObjectState state);
  eBonusObjectState GetState() const { return CurrentValue(); }

 private:
  BonusObject& runner_;
};

}  // namespace game
