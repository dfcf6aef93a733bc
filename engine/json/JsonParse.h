#pragma once

// Parsing JSON text that comes from outside the program, bounded against nlohmann's pitfalls.

#include <string_view>

#include "engine/json/JsonReader.h"

namespace engine {

// JSON nested in more containers than this is refused: nlohmann's dump() recurses and would
// overflow the stack.
inline constexpr int kMaxJsonDepth = 128;

// Parses text into J (nlohmann::json or nlohmann::ordered_json). Refused, in the reader's message
// shape at the place they occur: nesting deeper than kMaxJsonDepth, integers wider than 64 bits
// (nlohmann would quietly make them doubles) and numbers beyond a double (1e400). Text that is
// not JSON fails as "<source> line L column C: <reason>".
template <class J>
J ParseJson(std::string_view text, const JsonSource& source);

extern template nlohmann::json ParseJson<nlohmann::json>(std::string_view, const JsonSource&);
extern template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::string_view,
                                                                         const JsonSource&);

}  // namespace engine
