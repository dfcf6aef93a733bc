/*
 * Turns the enabled flag and the node's state into OnEnable and OnDisable calls, and ties routines
 * to the component's life.
 */
#include "engine/scene/Component.h"

#include "engine/core/Task.h"
#include "engine/scene/Node.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Refresh();
}

void Component::Refresh() {
  bool live = enabled_ && node_ && node_->ActiveInHierarchy() && !node_->IsDestroyPending();
  if (live == live_) return;
  // Stored before the callback, so a nested Refresh with the state unchanged returns early.
  live_ = live;
  if (live)
    OnEnable();
  else
    OnDisable();
}

Handle Component::StartRoutine(Task<void> routine) {
  Handle h = routine.Detach();
  if (routinesEnded_ || (node_ && node_->IsDestroyPending()))
    h.Dispose();
  else
    routines_.Add(h);
  return h;
}

void Component::EndRoutines() {
  routinesEnded_ = true;
  routines_.Clear();
}

}  // namespace engine
