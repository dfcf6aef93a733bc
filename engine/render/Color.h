#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
  // From 0xRRGGBB, as colours are written in the art notes.
  static constexpr Color Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
  }
};

// "#rrggbb" or "#rrggbbaa" (either case); null for anything else.
inline std::optional<Color> ParseHexColor(std::string_view s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::uint8_t b[4] = {0, 0, 0, 255};
  for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    const int hi = digit(s[i]), lo = digit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    b[k] = std::uint8_t(hi * 16 + lo);
  }
  return Color{b[0], b[1], b[2], b[3]};
}

}  // namespace engine
