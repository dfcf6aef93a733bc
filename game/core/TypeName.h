#pragma once

#include <string>
#include <typeinfo>

namespace game {

// A type's own name without its namespace ("UpdateSystem" for game::UpdateSystem): scene objects
// made for a service are named after it.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace game
