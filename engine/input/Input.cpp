#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/EventDispatch.h"
#include "engine/input/WorldPicker.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace engine {

void Input::Handle(const PointerInput& in) {
  switch (in.action) {
    case PointerAction::Down:
      Down(in.pointerId, in.screen);
      break;
    case PointerAction::Move:
      Move(in.pointerId, in.screen);
      break;
    case PointerAction::Up:
      Up(in.pointerId, in.screen);
      break;
  }
}

void Input::Handle(const WheelInput& in) {
  Node* ui = HitTestUi(in.screen);
  if (!ui) return;
  const ScrollEventData d{in.screen, in.notches};
  ExecuteHierarchy<IScrollHandler>(ui, [&](auto& h) { h.OnScroll(d); });
}

void Input::AddUiLayer(IUiHitTester& layer, int order) {
  RemoveUiLayer(layer);
  uiLayers_.push_back({&layer, order, ++uiAdded_});
  std::sort(uiLayers_.begin(), uiLayers_.end(), [](const UiLayer& a, const UiLayer& b) {
    return a.order != b.order ? a.order > b.order : a.added > b.added;
  });
}

void Input::RemoveUiLayer(IUiHitTester& layer) {
  std::erase_if(uiLayers_, [&](const UiLayer& l) { return l.layer == &layer; });
}

Node* Input::HitTestUi(Vec2 screenPx) const {
  // A copy: a hit test may add or remove layers.
  auto layers = uiLayers_;
  for (auto& l : layers)
    if (Node* n = l.layer->HitTest(screenPx)) return n;
  return nullptr;
}

bool Input::IsDragging(int pointerId) const {
  auto it = presses_.find(pointerId);
  return it != presses_.end() && it->second.dragging;
}

bool Input::Valid(const Press& p) {
  return !p.nodeLife.expired() && !p.node->IsDestroyPending();
}

Input::Press* Input::Live(int id) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return nullptr;
  if (!Valid(it->second)) {
    presses_.erase(it);
    return nullptr;
  }
  return &it->second;
}

PointerEventData Input::Data(int id, const Press& p, Vec2 pos, Vec2 delta) const {
  PointerEventData d;
  d.pointerId = id;
  d.position = pos;
  d.pressPosition = p.pressPosition;
  d.delta = delta;
  d.worldPosition = camera_.ScreenToWorld(pos);
  d.dragging = p.dragging;
  d.pressedNode = p.node;
  d.pressedOnUi = p.onUi;
  return d;
}

// Handlers run between the steps below and may cancel presses, press again or destroy objects:
// a press is looked up afresh after every delivery, never held by reference across one.
void Input::Down(int id, Vec2 pos) {
  // A down on a pointer that is still pressed means its up was lost: end the old press first.
  if (auto it = presses_.find(id); it != presses_.end()) {
    Press old = it->second;
    presses_.erase(it);
    EndDrag(id, old);
  }
  Press p;
  p.pressPosition = p.lastPosition = pos;
  if (Node* ui = HitTestUi(pos)) {
    p.node = ui;
    p.onUi = true;
  } else if (auto hit = PickWorldTarget(scenes_, camera_.ScreenToWorld(pos))) {
    p.node = hit->node;
    p.collider = hit->collider;
    p.colliderAlive = hit->collider->Alive();
  } else {
    return;
  }
  p.nodeLife = p.node->Lifetime();
  presses_[id] = p;
  PointerEventData d = Data(id, p, pos, {});
  ExecuteHierarchy<IPointerDownHandler>(p.node, [&](auto& h) { h.OnPointerDown(d); });
}

void Input::Move(int id, Vec2 pos) {
  Press* p = Live(id);
  if (!p) return;
  Vec2 delta = pos - p->lastPosition;
  p->lastPosition = pos;
  if (!p->dragging) {
    if ((pos - p->pressPosition).Length() <= dragThreshold_) return;
    p->dragging = true;
    PointerEventData d = Data(id, *p, pos, delta);
    ExecuteHierarchy<IBeginDragHandler>(p->node, [&](auto& h) { h.OnBeginDrag(d); });
    p = Live(id);
    if (!p || !p->dragging) return;
  }
  PointerEventData d = Data(id, *p, pos, delta);
  ExecuteHierarchy<IDragHandler>(p->node, [&](auto& h) { h.OnDrag(d); });
}

void Input::Up(int id, Vec2 pos) {
  Press* p = Live(id);
  if (!p) return;
  if (!(pos == p->lastPosition)) {
    Move(id, pos);
    p = Live(id);
    if (!p) return;
  }
  // Off the books before any handler runs: a handler may start a new press on this pointer.
  Press done = *p;
  presses_.erase(id);
  // Judged before the handlers run, as the player saw it at release.
  bool click = !done.dragging && ReleasedOver(done, pos);
  PointerEventData d = Data(id, done, pos, {});
  if (done.dragging) ExecuteHierarchy<IEndDragHandler>(done.node, [&](auto& h) { h.OnEndDrag(d); });
  if (!Valid(done)) return;
  ExecuteHierarchy<IPointerUpHandler>(done.node, [&](auto& h) { h.OnPointerUp(d); });
  if (!click || !Valid(done)) return;
  ExecuteHierarchy<IPointerClickHandler>(done.node, [&](auto& h) { h.OnPointerClick(d); });
}

bool Input::ReleasedOver(const Press& p, Vec2 pos) const {
  Node* ui = HitTestUi(pos);
  if (p.onUi) {
    // Same element, or one whose click bubbles to the same place (a button's label and its body).
    Node* target = FindEventTarget<IPointerClickHandler>(p.node);
    return ui && target && target == FindEventTarget<IPointerClickHandler>(ui);
  }
  // UI that opened over the object meanwhile hides it from the pointer.
  if (ui) return false;
  return !p.colliderAlive.expired() && p.collider->OverlapPoint(camera_.ScreenToWorld(pos));
}

void Input::EndDrag(int id, const Press& p) {
  if (!p.dragging || !Valid(p)) return;
  PointerEventData d = Data(id, p, p.lastPosition, {});
  ExecuteHierarchy<IEndDragHandler>(p.node, [&](auto& h) { h.OnEndDrag(d); });
}

void Input::CancelAll() {
  auto presses = std::move(presses_);
  presses_.clear();
  for (auto& [id, p] : presses) EndDrag(id, p);
}

}  // namespace engine
