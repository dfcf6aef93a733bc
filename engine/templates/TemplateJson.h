#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Template files come from outside the program, so their JSON is bounded before nlohmann sees
// it: a size cap, a nesting cap (deep nesting overflows the stack in dump()), and numbers
// nlohmann would quietly change (integers wider than 64 bits become doubles) are refused.
struct TemplateJsonLimits {
  static constexpr std::size_t kMaxBytes = 1 << 20;
  static constexpr int kMaxNesting = 128;
};

// Parses a template file's text; a TemplateError names the file and, for anything wrong in the
// text itself, the line and column.
nlohmann::json ParseTemplateJson(std::string_view text, const std::string& file);

}  // namespace engine
