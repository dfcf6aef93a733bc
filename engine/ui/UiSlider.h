#pragma once

#include "engine/core/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRef.h"

namespace engine {

// A horizontal slider over its own rect, the track: min on the left, max on the right. A tap on
// the track jumps to that point; a press on the handle grabs it where it was touched, so it does
// not jump; dragging moves the value with the pointer. It owns its drags, so inside a scroll view
// dragging the slider never scrolls.
//
// The fill's right anchor and the handle's anchors follow the value; lay them out with anchors
// across the track (fill: anchorMin.x 0, handle: a point anchor) and zero x offsets.
class UiSlider : public Component,
                 public IPointerDownHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IUiRaycastTarget {
 public:
  float Min() const { return min_; }
  float Max() const { return max_; }
  // The value is kept inside the range (and whole when asked).
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);

  float Value() const { return value_; }
  // Announces a change of value to OnValueChanged; setting the same value again says nothing.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 along the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  Signal<float>& OnValueChanged() { return onValueChanged_; }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool IsRaycastTarget() const override { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  RectTransform* FillRect() const { return fill_.Get(); }
  RectTransform* HandleRect() const { return handle_.Get(); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void FollowPointer(Vec2 screenPx);
  void UpdateVisuals();

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  bool interactable_ = true;
  bool raycastTarget_ = true;
  bool tracking_ = false;  // the current press belongs to the slider
  float grabOffset_ = 0;   // where on the handle it was grabbed, as a fraction of the track
  UiRef<RectTransform> fill_, handle_;
  Signal<float> onValueChanged_;
};

}  // namespace engine
