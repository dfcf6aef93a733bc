/*
 * Holds a value within a range and mirrors it in the anchors of a fill and a handle. A pointer
 * position becomes a fraction of the track, then a value, and every change of value goes through
 * Set, which moves the visuals before it notifies. OnDrag relies on the tracking flag and grab
 * offset left by OnPointerDown.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void UiSlider::Awake() {
  RequireRectTransform(GetNode());
}

void UiSlider::OnEnable() {
  UpdateVisuals();
}

void UiSlider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  // Set returns early when the value still fits, so the visuals need their own update: 5 moves
  // from 0.5 to 0.25 when 0..10 becomes 0..20.
  Set(value_, true);
  UpdateVisuals();
}

void UiSlider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

float UiSlider::Constrain(float v) const {
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (wholeNumbers_) v = std::round(v);
  // Whole-number bounds are pulled inward: in 0.5..3.5, 3.5 rounds to 4 and is clamped to 3.
  return std::clamp(v, wholeNumbers_ ? std::ceil(lo) : lo, wholeNumbers_ ? std::floor(hi) : hi);
}

void UiSlider::Set(float v, bool notify) {
  v = Constrain(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged_.Emit(value_);
}

void UiSlider::SetValue(float v) {
  Set(v, true);
}

void UiSlider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float UiSlider::NormalizedValue() const {
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void UiSlider::SetNormalizedValue(float t) {
  SetValue(Lerp(min_, max_, std::clamp(t, 0.f, 1.f)));
}

void UiSlider::SetFillRect(RectTransform* fill) {
  fill_.Set(fill);
  UpdateVisuals();
}

void UiSlider::SetHandleRect(RectTransform* handle) {
  handle_.Set(handle);
  UpdateVisuals();
}

void UiSlider::UpdateVisuals() {
  float t = NormalizedValue();
  if (RectTransform* f = fill_.Get()) f->SetAnchorMax({t, f->AnchorMax().y});
  if (RectTransform* h = handle_.Get()) {
    h->SetAnchorMin({t, h->AnchorMin().y});
    h->SetAnchorMax({t, h->AnchorMax().y});
  }
}

void UiSlider::FollowPointer(Vec2 screenPx) {
  auto* track = GetNode().GetComponent<RectTransform>();
  if (!track) return;
  SetNormalizedValue(track->ScreenToNormalized(screenPx).x - grabOffset_);
}

void UiSlider::OnPointerDown(const PointerEventData& e) {
  tracking_ = interactable_;
  if (!tracking_) return;
  grabOffset_ = 0;
  RectTransform* h = handle_.Get();
  if (h && h->GetNode().ActiveInHierarchy() && h->ScreenRect().Contains(e.position)) {
    auto* track = GetNode().GetComponent<RectTransform>();
    // Grabbing at 0.53 with the handle at 0.5 stores 0.03, which FollowPointer subtracts.
    grabOffset_ = track->ScreenToNormalized(e.position).x - NormalizedValue();
    return;
  }
  FollowPointer(e.position);
}

void UiSlider::OnBeginDrag(const PointerEventData&) {}

void UiSlider::OnDrag(const PointerEventData& e) {
  if (tracking_ && interactable_) FollowPointer(e.position);
}

}  // namespace engine
