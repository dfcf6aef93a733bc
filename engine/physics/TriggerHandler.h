#pragma once

namespace engine {

class BoxCollider2D;

// Implemented by components that want to hear when a trigger area starts (or stops) overlapping
// another collider on their node. Both nodes of a pair hear it, each with the other collider.
class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter2D(BoxCollider2D& other) = 0;
  virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}
};

}  // namespace engine
