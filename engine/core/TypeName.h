#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// A type's own name without its namespaces ("Place" for game::Place), as the code spells it.
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
