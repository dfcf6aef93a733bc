#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Node.h"

namespace engine {

// True when a live (enabled, active) component on this node implements H.
template <class H>
bool HasHandler(const Node& n) {
  for (auto& c : n.Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The node itself or its nearest ancestor with a live H: where an H event bubbles to.
template <class H>
Node* FindEventTarget(Node* from) {
  for (Node* n = from; n; n = n->Parent())
    if (HasHandler<H>(*n)) return n;
  return nullptr;
}

// Any of the pointer handlers on this node or an ancestor: a hit on it means something.
bool HasPointerHandlerInParents(const Node& n);

// Calls fn on every live H of the node H bubbles to from `from`. A handler may destroy the node or
// remove a later handler, so each call is checked against what is left.
template <class H, class Fn>
void ExecuteHierarchy(Node* from, Fn&& fn) {
  Node* target = FindEventTarget<H>(from);
  if (!target) return;
  std::weak_ptr<void> life = target->Lifetime();
  std::vector<Component*> handlers;
  for (auto& c : target->Components())
    if (dynamic_cast<H*>(c.get())) handlers.push_back(c.get());
  for (Component* c : handlers) {
    if (life.expired()) return;
    const auto& now = target->Components();
    bool present = std::any_of(now.begin(), now.end(), [&](auto& p) { return p.get() == c; });
    if (present && c->IsActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  }
}

}  // namespace engine
