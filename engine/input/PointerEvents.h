#pragma once

#include "engine/math/Vec.h"

namespace engine {

class Node;

// What a pointer handler is told. Screen positions are pixels from the top left, y down.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // now
  Vec2 pressPosition;  // where this press went down
  Vec2 delta;          // moved since this pointer's previous sample
  Vec2 worldPosition;  // position through the main camera
  bool dragging = false;
  Node* pressedNode = nullptr;  // the UI element or scene object that took the down
  bool pressedOnUi = false;
};

// Components implement the events they care about. An event goes to the pressed node's handlers,
// or bubbles up to the nearest ancestor that has a handler for that event.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Goes to the object that took the down, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// A release without a drag, over the same object that took the down.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// Once the pointer has moved past the drag threshold from where it went down.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

// Every move sample while dragging, starting with the one that began the drag.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};

// The release (or cancellation) of a drag.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// A turn of the mouse wheel over the element (or an element inside it: it bubbles up like the
// other events to the nearest handler).
struct ScrollEventData {
  Vec2 position;      // screen pixels
  float notches = 0;  // positive away from the player: scroll up
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const ScrollEventData& e) = 0;
};

}  // namespace engine
