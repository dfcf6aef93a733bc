#include "engine/core/Quote.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Where to cut the text to keep at most `most` bytes, never inside a UTF-8 sequence.
std::size_t Cut(std::string_view text, std::size_t most) {
  if (text.size() <= most) return text.size();
  std::size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

std::string TextHead(std::string_view text, std::size_t most) {
  const std::size_t cut = Cut(text, most);
  if (cut == text.size()) return std::string(text);
  return fmt::format("{}… ({} bytes in all)", text.substr(0, cut), text.size());
}

std::string Quoted(std::string_view value, char mark) {
  const std::size_t cut = Cut(value, kQuotedHead);
  if (cut == value.size()) return fmt::format("{0}{1}{0}", mark, value);
  return fmt::format("{0}{1}…{0} ({2} bytes)", mark, value.substr(0, cut), value.size());
}

}  // namespace engine
