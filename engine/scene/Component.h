#pragma once

#include "engine/core/Handle.h"

namespace engine {

class Node;
template <class T>
class Task;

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

  // Lets a routine run on its own, bound to this component's life: it is cancelled, with the
  // routines it tied to itself (AsChild), as soon as the component is removed or its node is
  // destroyed (a scene's unload included), so it never resumes into an owner that has gone. It
  // runs on while the component is merely disabled. Its failure is logged; the handle ends it
  // sooner. Started on a component that is already going, it is cancelled at once.
  Handle StartRoutine(Task<void> routine);
  // Whether a routine it started is still running.
  bool HasRoutines() const { return routines_.AnyActive(); }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  void Refresh();  // delivers OnEnable/OnDisable when the live state changed
  // The component is going: its routines are cancelled and no new one may start.
  void EndRoutines();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool routinesEnded_ = false;
  HandleBag routines_;
};

}  // namespace engine
