#pragma once

namespace engine {

class Node;

// Behaviour attached to a node. The node owns it. Lifecycle: Awake once when added; OnEnable and
// OnDisable whenever "enabled and the node active in the hierarchy" turns on or off; OnDestroy
// once before it goes away (after OnDisable if it was live).
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  void Refresh();  // delivers OnEnable/OnDisable when the live state changed

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
};

}  // namespace engine
