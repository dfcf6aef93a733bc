/*
 * Forwards pointer events to whichever callbacks are set, passing the listener's own node instead
 * of the event data. Get returns the same listener for repeated calls on one node, so its users
 * share one slot per event and a later assignment replaces the earlier one.
 */
#include "game/ui/EventTriggerListener.h"

#include "engine/scene/Node.h"

namespace game {

EventTriggerListener& EventTriggerListener::Get(engine::Node& node) {
  if (auto* listener = node.GetComponent<EventTriggerListener>()) return *listener;
  return node.AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Call(const Callback& callback) {
  if (callback) callback(GetNode());
}

void EventTriggerListener::OnPointerDown(const engine::PointerEventData&) {
  Call(onDown);
}

void EventTriggerListener::OnPointerUp(const engine::PointerEventData&) {
  Call(onUp);
}

void EventTriggerListener::OnPointerClick(const engine::PointerEventData& e) {
  if (e.pressedNode == &GetNode()) Call(onClick);
}

void EventTriggerListener::OnDrag(const engine::PointerEventData&) {
  Call(onDrag);
}

void EventTriggerListener::OnEndDrag(const engine::PointerEventData&) {
  Call(onEndDrag);
}

}  // namespace game
