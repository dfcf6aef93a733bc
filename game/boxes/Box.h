#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "game/board/IPlaceBox.h"
#include "game/boosts/CoolDownObservers.h"
#include "game/core/State.h"

namespace game {

class Box;

// What a box is doing; the values are fixed.
enum class eBoxState { None = 0, Idle = 1, MoveToPlace = 2, TutorialIdle = 3 };

class ABoxState {
 public:
  explicit ABoxState(Box& box) : box_(box) {}
  virtual ~ABoxState() = default;
  ABoxState(const ABoxState&) = delete;
  ABoxState& operator=(const ABoxState&) = delete;
  virtual eBoxState State() const { return eBoxState::None; }
  virtual void StateStart() {}
  virtual void StateEnd() {}
  // The base ignores taps.
  virtual void OnPointerDown() {}

 protected:
  Box& box_;
};

// A closed package standing on a place, holding one hamster by its id. A tap opens it: it
// vanishes in a puff of smoke and its hamster stands on the same place. A hamster dropped on its
// place swaps with it, and the box slides over to the hamster's old place. Boxes are pooled.
class Box : public engine::Component, public IPlaceBox, public engine::IPointerDownHandler {
 public:
  struct Paths {
    std::string animateParent = "Animate";
    std::string animator = "Body/Sprite";  // in the look: the animator the speed boost hurries
  };
  static constexpr float BoostAnimationSpeed = 2.f;
  static constexpr float MoveTime = 0.25f;

  Box() = default;
  explicit Box(Paths paths) : paths_(std::move(paths)) {}

  // --- what the board sees ---
  engine::Node& BoxNode() const override { return GetNode(); }
  eBoxType GetBoxType() const override { return BoxType; }
  const std::string& HamsterID() const override { return hamsterID_; }
  void SetBox(eBoxType boxType, const std::string& id) override;
  void SetPlace(Place* place) override { place_ = place; }
  void ResetlocalPosition() override;
  void ResetlocalScale() override;
  void MoveToPlace() override { SetState(eBoxState::MoveToPlace); }

  eBoxType BoxType = eBoxType::None;
  Place* GetPlace() const { return place_; }
  engine::Node* AnimatorBox() const { return look_; }

  void SetState(eBoxState state);
  eBoxState StateNow() const;
  void SetParent(engine::Node* parent);
  engine::Task<void> OpenBox();
  engine::Task<void> TutorialOpenBox();
  void MoveOutGame();
  void OnPointerDown(const engine::PointerEventData& e) override;
  // The speed boost: the look's animation at double speed while it runs.
  void OnCD(bool isCD, eCoolDownType type);

  // The slide to the middle of the place (the MoveToPlace state runs it).
  engine::Handle Slide(std::function<void()> done);
  void Keep(engine::Task<void> routine) { StartRoutine(std::move(routine)); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> SetAnimate();
  engine::Task<void> Open(bool tutorial);

  Paths paths_;
  std::string hamsterID_;
  Place* place_ = nullptr;
  engine::Node* animateParent_ = nullptr;
  engine::Node* look_ = nullptr;
  StateMachine<ABoxState> stateContext_;
  engine::Handle looks_;
  BoostRegistration speedBoost_;
};

// The box's template type: "Box" with animateParent ("Animate"), where its look is attached;
// the root's BoxCollider2D takes the tap.
void RegisterBoxComponents();

}  // namespace game
