#include "engine/ui/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiButton.h"

namespace engine {
namespace {

// How far the content shows when pulled `over` past an end of a viewport `size` tall: it follows
// the finger less and less, and never more than the viewport's height.
float RubberBand(float over, float size) {
  if (size <= 0) return 0;
  float shown = (1.f - 1.f / (std::fabs(over) * 0.55f / size + 1.f)) * size;
  return over < 0 ? -shown : shown;
}

// A critically damped spring towards target over about smoothTime seconds.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

constexpr float kRestSpeed = 1.f;       // canvas units per second counted as stopped
constexpr float kRestDistance = 0.01f;  // close enough to an end to snap onto it

}  // namespace

void UiScrollView::Awake() {
  RequireRectTransform(GetNode());
}

void UiScrollView::OnEnable() {
  lastY_ = ContentY();
  tick_ = Engine::Current().AddAnimationSystem([this](const Time& t) { Advance(t); });
}

void UiScrollView::OnDisable() {
  tick_.Dispose();
  dragging_ = false;
  velocity_ = 0;
}

void UiScrollView::SetDecelerationRate(float r) {
  decelerationRate_ = std::clamp(r, 0.f, 1.f);
}

float UiScrollView::ContentY() const {
  RectTransform* c = content_.Get();
  return c ? c->AnchoredPosition().y : 0.f;
}

void UiScrollView::SetContentY(float y) {
  RectTransform* c = content_.Get();
  if (!c || c->AnchoredPosition().y == y) return;
  c->SetAnchoredPosition({c->AnchoredPosition().x, y});
  onScrolled_.Emit(ScrollOffset());
}

float UiScrollView::OutOfBounds(float y) const {
  RectTransform* c = content_.Get();
  if (!c) return 0;
  UiRect view = GetNode().GetComponent<RectTransform>()->LocalRect();
  UiRect content = c->LocalRect();
  float shift = y - c->AnchoredPosition().y;
  float top = content.max.y + shift, bottom = content.min.y + shift;
  // Content shorter than the viewport sits at the top.
  if (content.Size().y <= view.Size().y || top < view.max.y) return view.max.y - top;
  if (bottom > view.min.y) return view.min.y - bottom;
  return 0;
}

float UiScrollView::ScrollOffset() const {
  RectTransform* c = content_.Get();
  if (!c) return 0;
  return c->LocalRect().max.y - GetNode().GetComponent<RectTransform>()->LocalRect().max.y;
}

float UiScrollView::MaxScrollOffset() const {
  RectTransform* c = content_.Get();
  if (!c) return 0;
  float view = GetNode().GetComponent<RectTransform>()->LocalRect().Size().y;
  return std::max(0.f, c->LocalRect().Size().y - view);
}

void UiScrollView::SetScrollOffset(float offset) {
  offset = std::clamp(offset, 0.f, MaxScrollOffset());
  velocity_ = 0;
  SetContentY(ContentY() + offset - ScrollOffset());
  lastY_ = ContentY();
}

float UiScrollView::PixelsPerUnit() const {
  auto* rt = GetNode().GetComponent<RectTransform>();
  float ppu = rt->Scaler().ScaleFactor() * rt->ScaleInCanvas().y;
  return ppu != 0 ? ppu : 1.f;
}

void UiScrollView::OnPointerDown(const PointerEventData&) {
  // A finger on a coasting list holds it.
  velocity_ = 0;
}

void UiScrollView::OnBeginDrag(const PointerEventData& e) {
  if (!content_) return;
  dragging_ = true;
  velocity_ = 0;
  dragStartY_ = ContentY();
  pressScreenY_ = e.pressPosition.y;
  // The drag started on a button in the list: it must neither look pressed nor click.
  for (Node* n = e.pressedNode; n && n != &GetNode(); n = n->Parent())
    if (auto* b = n->GetComponent<UiButton>()) b->CancelPress();
}

void UiScrollView::OnDrag(const PointerEventData& e) {
  if (!dragging_ || !content_) return;
  // The content stays under the finger from where it went down; screen y grows downwards.
  float y = dragStartY_ + (pressScreenY_ - e.position.y) / PixelsPerUnit();
  float back = OutOfBounds(y);
  if (back != 0) {
    if (movement_ == Movement::Clamped) {
      y += back;
    } else {
      float view = GetNode().GetComponent<RectTransform>()->LocalRect().Size().y;
      y = y + back - RubberBand(back, view);
    }
  }
  SetContentY(y);
}

void UiScrollView::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
}

void UiScrollView::OnScroll(const ScrollEventData& e) {
  // A finger holding the list wins over the wheel.
  if (dragging_ || !content_) return;
  // Away from the player is up the list, towards its top.
  SetScrollOffset(ScrollOffset() - e.notches * kWheelStep);
}

void UiScrollView::Advance(const Time& time) {
  float dt = float(time.UnscaledDeltaTime());
  if (dt <= 0 || !content_) return;
  float y = ContentY();
  if (dragging_) {
    // The finger's speed, smoothed over a few frames, is what a release hands to inertia.
    if (inertia_) velocity_ = Lerp(velocity_, (y - lastY_) / dt, std::min(1.f, dt * 10.f));
    lastY_ = y;
    return;
  }
  float back = OutOfBounds(y);
  if (back != 0 && movement_ == Movement::Elastic) {
    float end = y + back;
    y = SpringTowards(y, end, velocity_, elasticity_, dt);
    if (std::fabs(y - end) < kRestDistance) {
      y = end;
      velocity_ = 0;
    }
  } else if (inertia_ && velocity_ != 0) {
    velocity_ *= std::pow(decelerationRate_, dt);
    if (std::fabs(velocity_) < kRestSpeed) velocity_ = 0;
    y += velocity_ * dt;
  } else {
    velocity_ = 0;
  }
  if (movement_ == Movement::Clamped) {
    if (float b = OutOfBounds(y); b != 0) {
      y += b;
      velocity_ = 0;
    }
  }
  SetContentY(y);
  lastY_ = y;
}

}  // namespace engine
