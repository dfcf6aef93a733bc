#pragma once

// The hamster's state classes (board-internal): the factories in HamsterState.cpp make them.
// Shared behaviour lives in the Common* classes; each final class only names its value and its
// variant's choices.

#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/board/Hamster.h"
#include "game/board/HamsterState.h"

namespace game::hamster_states {

// The base state: it reports None and ignores everything.
class HamsterState : public aHamsterState {
 public:
  using aHamsterState::aHamsterState;
  eHamsterState State() const override { return eHamsterState::None; }
};

// Resting on its place; a press picks it up.
class CommonIdle : public aHamsterState {
 public:
  CommonIdle(Hamster& h, eHamsterState self, eHamsterState drag)
      : aHamsterState(h), self_(self), drag_(drag) {}
  eHamsterState State() const override { return self_; }
  void StateStart() override;
  void OnPointerDown(const engine::PointerEventData& e) override;

 private:
  eHamsterState self_, drag_;
};

// Following the finger; the release decides.
class CommonDrag : public aHamsterState {
 public:
  CommonDrag(Hamster& h, eHamsterState self, eHamsterState release, bool sellLooks, bool fromTrack)
      : aHamsterState(h),
        self_(self),
        release_(release),
        sellLooks_(sellLooks),
        fromTrack_(fromTrack) {}
  eHamsterState State() const override { return self_; }
  void StateStart() override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void StateEnd() override;

 private:
  eHamsterState self_, release_;
  bool sellLooks_, fromTrack_;
};

// The drop of a board drag: the track, the sell area, then the board.
class CommonCheckPlace : public aHamsterState {
 public:
  using aHamsterState::aHamsterState;
  bool CheckToRun() const;
  bool CheckSell() const;
  // Writes the place's running entry with the run record of a hamster just let go on the track.
  void SaveRunStart() const;
  virtual void CheckPlace() = 0;
  void StateStart() override { CheckPlace(); }
};

class StateCheckPlace final : public CommonCheckPlace {
 public:
  using CommonCheckPlace::CommonCheckPlace;
  eHamsterState State() const override { return eHamsterState::CheckPlace; }
  void CheckPlace() override;
};

class TutorialCheckPlace final : public CommonCheckPlace {
 public:
  using CommonCheckPlace::CommonCheckPlace;
  eHamsterState State() const override { return eHamsterState::TutorialCheckPlace; }
  void CheckPlace() override;
};

// Let go over a box: the hamster takes its place and the box slides to the hamster's.
class StateCheckBox final : public aHamsterState {
 public:
  StateCheckBox(Hamster& h, Place* place) : aHamsterState(h), Place_(place) {}
  eHamsterState State() const override { return eHamsterState::CheckBox; }
  void StateStart() override;

 private:
  Place* Place_;
};

// Let go over another hamster: swap, merge or back home.
class CommonCheckHamster : public aHamsterState {
 public:
  CommonCheckHamster(Hamster& h, Place* place) : aHamsterState(h), Place_(place) {}
  void StateStart() override { Check(); }
  virtual void Check() = 0;
  // Both hamsters take each other's place and glide there (the other one first).
  void SwapHamster(Hamster& other, Place& placeOld, eHamsterState move);

 protected:
  Place* Place_;
  engine::HandleBag pending_;
};

class StateCheckHamster final : public CommonCheckHamster {
 public:
  using CommonCheckHamster::CommonCheckHamster;
  eHamsterState State() const override { return eHamsterState::CheckHamster; }
  void Check() override;
};

class TutorialCheckHamster final : public CommonCheckHamster {
 public:
  using CommonCheckHamster::CommonCheckHamster;
  eHamsterState State() const override { return eHamsterState::TutorialCheckHamster; }
  void Check() override;
};

// Gliding to its place, then resting.
class CommonMoveToPlace : public aHamsterState {
 public:
  static constexpr float MoveTime = Hamster::MoveTime;
  CommonMoveToPlace(Hamster& h, eHamsterState self, eHamsterState next)
      : aHamsterState(h), self_(self), next_(next) {}
  eHamsterState State() const override { return self_; }
  void StateStart() override { SetMovement(next_); }
  void StateEnd() override { glide_.Dispose(); }
  void SetMovement(eHamsterState next);

 private:
  eHamsterState self_, next_;
  engine::TweenHandle glide_;
};

// Merging onto the twin on the target place.
class CommonMerging : public aHamsterState {
 public:
  CommonMerging(Hamster& h, Place* place, eHamsterState self, eMergeKind kind)
      : aHamsterState(h), Place_(place), self_(self), kind_(kind) {}
  eHamsterState State() const override { return self_; }
  void StateStart() override;
  // The merge animation is cancelled when the state is left before it ends.
  void StateEnd() override { merge_.Dispose(); }

 private:
  Place* Place_;
  eHamsterState self_;
  eMergeKind kind_;
  engine::Handle merge_;
};

// Sold: the hamster leaves the board in this state.
class CommonSell : public aHamsterState {
 public:
  CommonSell(Hamster& h, eHamsterState self, bool fromTrack)
      : aHamsterState(h), self_(self), fromTrack_(fromTrack) {}
  eHamsterState State() const override { return self_; }
  void StateStart() override { hamster_.Sell(fromTrack_); }

 private:
  eHamsterState self_;
  bool fromTrack_;
};

// Handing over to the track; running once the runner exists.
class CommonStartRun : public aHamsterState {
 public:
  CommonStartRun(Hamster& h, eHamsterState self, eHamsterState next, bool fromSave)
      : aHamsterState(h), self_(self), next_(next), fromSave_(fromSave) {}
  eHamsterState State() const override { return self_; }
  void StateStart() override;
  void StateEnd() override { start_.Dispose(); }

 private:
  eHamsterState self_, next_;
  bool fromSave_;
  engine::Handle start_;
};

// Its runner laps the track; the hamster shows as the stand-by picture on its place.
class CommonRunning : public aHamsterState {
 public:
  CommonRunning(Hamster& h, bool tutorial) : aHamsterState(h), tutorial_(tutorial) {}
  eHamsterState State() const override {
    return tutorial_ ? eHamsterState::TutorialRunning : eHamsterState::Running;
  }
  void StateStart() override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

 private:
  bool tutorial_;
};

// The drop of a running hamster's drag: the sell area, a twin, else it keeps running.
class CommonRunCheckPlace : public aHamsterState {
 public:
  CommonRunCheckPlace(Hamster& h, bool tutorial) : aHamsterState(h), tutorial_(tutorial) {}
  eHamsterState State() const override {
    return tutorial_ ? eHamsterState::TutorialRunCheckPlace : eHamsterState::RunCheckPlace;
  }
  void StateStart() override { CheckPlace(); }
  void CheckPlace();

 private:
  bool tutorial_;
};

// A running hamster let go over another: merge or back home. Runners never swap.
class CommonRunCheckHamster : public aHamsterState {
 public:
  CommonRunCheckHamster(Hamster& h, Place* place, bool tutorial)
      : aHamsterState(h), Place_(place), tutorial_(tutorial) {}
  eHamsterState State() const override {
    return tutorial_ ? eHamsterState::TutorialRunCheckHamster : eHamsterState::RunCheckHamster;
  }
  void StateStart() override { Check(); }
  void Check();

 private:
  Place* Place_;
  bool tutorial_;
};

// A running hamster's body gliding home; it keeps running.
class CommonRunMoveToPlace : public aHamsterState {
 public:
  static constexpr float MoveTime = Hamster::MoveTime;
  CommonRunMoveToPlace(Hamster& h, bool tutorial) : aHamsterState(h), tutorial_(tutorial) {}
  eHamsterState State() const override {
    return tutorial_ ? eHamsterState::TutorialRunMoveToPlace : eHamsterState::RunMoveToPlace;
  }
  eHamsterState NextState() const {
    return tutorial_ ? eHamsterState::TutorialRunning : eHamsterState::Running;
  }
  void StateStart() override { SetMovement(NextState()); }
  void StateEnd() override { glide_.Dispose(); }
  void SetMovement(eHamsterState next);

 private:
  bool tutorial_;
  engine::TweenHandle glide_;
};

// Called back from the track: the body flies home.
class CommonEndRun : public aHamsterState {
 public:
  static constexpr float MoveTime = Hamster::EndRunMoveTime;
  CommonEndRun(Hamster& h, bool tutorial) : aHamsterState(h), tutorial_(tutorial) {}
  eHamsterState State() const override {
    return tutorial_ ? eHamsterState::TutorialEndRun : eHamsterState::EndRun;
  }
  eHamsterState NextState() const;
  void StateStart() override { move_ = hamster_.EndRun(NextState()); }
  void StateEnd() override;

 private:
  bool tutorial_;
  engine::Handle move_;
};

}  // namespace game::hamster_states
