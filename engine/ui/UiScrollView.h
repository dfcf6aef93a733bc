#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRef.h"

namespace engine {

class Time;

// A vertical list: its own rect is the viewport, and a content child taller than it moves up and
// down under the finger. After a release the content keeps going and slows down (inertia); at
// the ends it either stops dead (clamped) or stretches past and springs back (elastic). The
// viewport clips the content's drawing and hit testing.
//
// Drags that start on anything inside come here by bubbling, so a button in the list still
// clicks on a tap but a drag from it scrolls, and the button lets go of its press.
//
// The mouse wheel over the view (or anything inside it) scrolls it kWheelStep canvas units a
// notch, clamped to the ends, and stops any coasting.
//
// Lay the content out as a child anchored to the viewport's top (anchor y 1, pivot y 1); the view
// moves its anchoredPosition.y. Time is real time, so a paused game still scrolls its menus.
class UiScrollView : public Component,
                     public IPointerDownHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler,
                     public IUiRaycastTarget,
                     public IUiClipper {
 public:
  enum class Movement { Elastic, Clamped };
  // Canvas units a wheel notch scrolls: about a short row of a list laid out on 1080x1920.
  static constexpr float kWheelStep = 120.f;

  void SetContent(RectTransform* content) { content_.Set(content); }
  RectTransform* Content() const { return content_.Get(); }

  Movement GetMovement() const { return movement_; }
  void SetMovement(Movement m) { movement_ = m; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // The share of the speed left after one second of coasting (0..1).
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r);
  // Roughly how long, in seconds, an elastic end takes to spring back.
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds > 0.01f ? seconds : 0.01f; }

  // How far the content has scrolled down from its top, in canvas units (0 at the top).
  float ScrollOffset() const;
  float MaxScrollOffset() const;
  // Jumps there (clamped to the ends) and stops any coasting.
  void SetScrollOffset(float offset);
  // Content speed in canvas units per second, up positive.
  float Velocity() const { return velocity_; }
  bool IsDragging() const { return dragging_; }
  // Scrolled offset after every move.
  Signal<float>& OnScrolled() { return onScrolled_; }

  bool IsRaycastTarget() const override { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  bool ClipsChildren() const override { return clip_; }
  void SetClipsChildren(bool on) { clip_ = on; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const ScrollEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Advance(const Time& time);
  // How far (up positive) the content would have to move from position y to sit inside.
  float OutOfBounds(float y) const;
  float ContentY() const;
  void SetContentY(float y);
  // Screen pixels per unit of the content's anchoredPosition.
  float PixelsPerUnit() const;

  UiRef<RectTransform> content_;
  Movement movement_ = Movement::Elastic;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float elasticity_ = 0.1f;
  bool raycastTarget_ = true;
  bool clip_ = true;

  bool dragging_ = false;
  float velocity_ = 0;
  float dragStartY_ = 0;    // the content's position when the drag began
  float pressScreenY_ = 0;  // where the dragging finger went down
  float lastY_ = 0;         // the content's position at the previous frame
  Handle tick_;
  Signal<float> onScrolled_;
};

}  // namespace engine
