#pragma once

// Values from outside the program (a save, a table, a preference) can be megabytes long: a log
// line or a message quotes only their head.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The most of an outside value a log line or a message quotes.
inline constexpr std::size_t kQuotedHead = 40;

// At most `most` bytes of the text, cut before a UTF-8 sequence rather than inside one; a cut
// text ends in "… (N bytes in all)".
std::string TextHead(std::string_view text, std::size_t most);

// The value between quote marks, cut after kQuotedHead bytes: "Hamster1_1", or "Hams…" (300
// bytes).
std::string Quoted(std::string_view value, char mark = '"');

}  // namespace engine
