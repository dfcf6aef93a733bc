#pragma once

#include <functional>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace game {

// Turns the pointer events on one UI object into callbacks that are handed that object. A click
// counts only when the press went down on the object itself, not on one of its children.
//
// A touch screen has no hovering and no keyboard focus: onEnter, onExit, onSelect and
// onUpdateSelect are kept for the callers that set them and are never called; onDrop neither,
// as the engine delivers no drops.
class EventTriggerListener : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerClickHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
 public:
  using Callback = std::function<void(engine::Node&)>;
  Callback onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onDrag, onDrop,
      onEndDrag;

  // The object's listener, added first if it has none.
  static EventTriggerListener& Get(engine::Node& node);

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerClick(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 private:
  void Call(const Callback& callback);
};

}  // namespace game
