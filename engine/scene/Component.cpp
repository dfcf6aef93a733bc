#include "engine/scene/Component.h"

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
  live_ = live;
  if (live)
    OnEnable();
  else
    OnDisable();
}

}  // namespace engine
