#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

// The component of type T on the node at a path below from ("Panel/Label"; "" is from itself),
// or null when the node or the component is absent. Components built from a template look up
// their parts this way, in OnEnable or later: by then the whole tree has its components.
template <class T>
T* FindComponent(const Node& from, std::string_view path) {
  Node* node = from.Find(path);
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace engine
