/*
 * Turns pointer events into clicks and a pressed look, held in two separate flags. A press sets
 * both armed_ and pressed_; its release clears only pressed_, so a click that arrives after the
 * release still finds armed_ set and uses it up. Cancelling or disabling clears both.
 */
#include "engine/ui/UiButton.h"

#include "engine/scene/Node.h"

namespace engine {

void UiButton::Awake() {
  RequireRectTransform(GetNode());
}

void UiButton::OnEnable() {
  ApplyLook();
}

void UiButton::OnDisable() {
  armed_ = false;
  SetPressed(false);
}

void UiButton::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) CancelPress();
  ApplyLook();
}

void UiButton::SetTargetNode(Node* node) {
  // The old image must lose its tint before the switch, as ApplyLook reaches only the current
  // target.
  if (UiImage* old = TargetImage()) old->SetStateTint(Color{});
  targetNode_ = node;
  targetLife_ = node ? node->Lifetime() : std::weak_ptr<void>{};
  ApplyLook();
}

UiImage* UiButton::TargetImage() const {
  // A destroyed target yields null rather than this node's own image; the raw pointer is followed
  // only while its lifetime token holds.
  if (targetNode_) return targetLife_.expired() ? nullptr : targetNode_->GetComponent<UiImage>();
  return GetNode().GetComponent<UiImage>();
}

void UiButton::CancelPress() {
  armed_ = false;
  SetPressed(false);
}

void UiButton::SetPressed(bool pressed) {
  // Also protects restScale_: a second press would otherwise store the already squashed scale as
  // the one to return to.
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  if (pressedScale_ != 1.f) {
    if (pressed) {
      restScale_ = GetNode().LocalScale();
      GetNode().SetLocalScale(restScale_ * pressedScale_);
    } else {
      GetNode().SetLocalScale(restScale_);
    }
  }
  ApplyLook();
}

void UiButton::ApplyLook() {
  UiImage* image = TargetImage();
  if (!image) return;
  image->SetStateTint(!interactable_ ? disabledTint_ : pressed_ ? pressedTint_ : Color{});
}

void UiButton::OnPointerDown(const PointerEventData&) {
  armed_ = interactable_;
  SetPressed(interactable_);
}

void UiButton::OnPointerUp(const PointerEventData&) {
  SetPressed(false);
}

void UiButton::OnPointerClick(const PointerEventData&) {
  // Only a press this button took while interactable, and nobody cancelled since, clicks it
  // (switching it off cancels the press).
  bool armed = armed_;
  // Cleared before the signal goes out, so one press gives at most one click.
  armed_ = false;
  if (armed && IsActiveAndEnabled()) onClick_.Emit();
}

}  // namespace engine
