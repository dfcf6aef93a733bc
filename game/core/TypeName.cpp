/*
 * Forwards to the engine's helper, so both layers shorten type names identically.
 */
#include "game/core/TypeName.h"

#include "engine/core/TypeName.h"

namespace game {

std::string ShortTypeName(const std::type_info& type) {
  return engine::ShortTypeName(type);
}

}  // namespace game
