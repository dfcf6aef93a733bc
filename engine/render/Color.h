#pragma once

#include <cstdint>

namespace engine {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
  // From 0xRRGGBB, as colours are written in the art notes.
  static constexpr Color Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
  }
};

}  // namespace engine
