#pragma once

#include <memory>

#include "engine/core/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"

namespace engine {

// A tappable element. It clicks on a tap released over it (never after a drag) while it is
// interactable. A button that is not interactable does not click but still catches the press:
// a greyed-out button must not let the tap fall through to the board behind it.
//
// Its looks go on a target image (its own node's unless told): a tint while pressed, another
// while not interactable, and optionally a scale while pressed.
class UiButton : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IUiRaycastTarget {
 public:
  Signal<>& OnClick() { return onClick_; }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsPressed() const { return pressed_; }
  // Lets go of a press without clicking and drops the pressed look (a scroll view that took the
  // drag calls it).
  void CancelPress();

  bool IsRaycastTarget() const override { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // The image that shows the looks: the target node's (looked up when needed, so it may be added
  // later), else this node's own.
  void SetTargetImage(UiImage* image) { SetTargetNode(image ? &image->GetNode() : nullptr); }
  void SetTargetNode(Node* node);
  UiImage* TargetImage() const;
  void SetPressedTint(Color c) { pressedTint_ = c; }
  void SetDisabledTint(Color c) { disabledTint_ = c; }
  // 1 leaves the scale alone; 0.95 is a gentle press.
  void SetPressedScale(float s) { pressedScale_ = s; }
  Color PressedTint() const { return pressedTint_; }
  Color DisabledTint() const { return disabledTint_; }
  float PressedScale() const { return pressedScale_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetPressed(bool pressed);
  void ApplyLook();

  Signal<> onClick_;
  bool interactable_ = true;
  bool raycastTarget_ = true;
  bool pressed_ = false;
  bool armed_ = false;  // the current press may still click
  Node* targetNode_ = nullptr;
  std::weak_ptr<void> targetLife_;
  Color pressedTint_ = Color::Hex(0xc8c8c8);
  Color disabledTint_ = Color::Hex(0xa0a0a0, 160);
  float pressedScale_ = 1.f;
  Vec3 restScale_ = Vec3::One();  // the node's scale before the press squashed it
};

}  // namespace engine
