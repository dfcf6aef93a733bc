#include "engine/templates/TemplateJson.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "engine/templates/ComponentRegistry.h"

namespace engine {
namespace {

struct TextPos {
  int line = 1, column = 1;
};

TextPos PosAt(std::string_view text, std::size_t offset) {
  TextPos p;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

[[noreturn]] void FailAt(const std::string& file, std::string_view text, std::size_t offset,
                         const std::string& problem) {
  TextPos p = PosAt(text, offset);
  throw TemplateError(file + " line " + std::to_string(p.line) + " column " +
                      std::to_string(p.column) + ": " + problem);
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether a number token keeps its value in nlohmann: a whole number must fit 64 bits (signed
// when negative), any other must be a finite double.
const char* NumberProblem(std::string_view tok) {
  const char* b = tok.data();
  const char* e = b + tok.size();
  if (tok.find_first_of(".eE") == std::string_view::npos) {
    std::from_chars_result r{};
    if (tok.front() == '-') {
      std::int64_t v;
      r = std::from_chars(b, e, v);
    } else {
      std::uint64_t v;
      r = std::from_chars(b, e, v);
    }
    return r.ec == std::errc::result_out_of_range ? "integer wider than 64 bits" : nullptr;
  }
  double d;
  auto r = std::from_chars(b, e, d);
  return r.ec == std::errc::result_out_of_range ? "number out of range" : nullptr;
}

// One pass over the raw text, before parsing: nesting depth and number tokens. Malformed text is
// left for the parser to report.
void CheckBounds(std::string_view text, const std::string& file) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > TemplateJsonLimits::kMaxNesting)
        FailAt(file, text, i,
               "nested deeper than " + std::to_string(TemplateJsonLimits::kMaxNesting) + " levels");
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i;
      while (end < text.size() && IsNumberChar(text[end])) ++end;
      if (const char* problem = NumberProblem(text.substr(i, end - i)))
        FailAt(file, text, i, problem);
      i = end - 1;
    }
  }
}

}  // namespace

nlohmann::json ParseTemplateJson(std::string_view text, const std::string& file) {
  if (text.size() > TemplateJsonLimits::kMaxBytes)
    throw TemplateError(file + ": larger than " + std::to_string(TemplateJsonLimits::kMaxBytes) +
                        " bytes");
  CheckBounds(text, file);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 6:
    // syntax error ..."; keep the reason and give the place in our own words.
    std::string what = e.what();
    std::size_t colon = what.find(": ");
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    FailAt(file, text, e.byte > 0 ? e.byte - 1 : 0, reason);
  } catch (const nlohmann::json::exception& e) {
    throw TemplateError(file + ": " + e.what());
  }
}

}  // namespace engine
