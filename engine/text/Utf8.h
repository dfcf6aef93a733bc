#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Texts come from tables and translators: every malformed sequence (a stray continuation byte, a
// cut-off sequence, an overlong form, a surrogate, a value past U+10FFFF) becomes one U+FFFD and
// decoding carries on after it, so bad bytes never reach the font library.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(const std::vector<char32_t>& cps);

}  // namespace engine
