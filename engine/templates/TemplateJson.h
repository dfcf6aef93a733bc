#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Template files come from outside the program, so their JSON is bounded: a size cap here, and
// ParseJson's bounds on nesting and numbers (engine/json/JsonParse.h).
struct TemplateJsonLimits {
  static constexpr std::size_t kMaxBytes = 1 << 20;
};

// Parses a template file's text; a TemplateError names the file and, for anything wrong in the
// text itself, the line and column, or the place of a value refused.
nlohmann::json ParseTemplateJson(std::string_view text, const std::string& file);

}  // namespace engine
