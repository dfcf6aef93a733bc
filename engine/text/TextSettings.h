#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a text looks. size is in the user's units (canvas units for UI, world units in the world);
// the scale it is drawn at turns it into pixels, and it is rasterised at exactly that size.
struct TextSettings {
  std::string font = "General";  // a logical name of the font map
  float size = 32;
  Color color{};  // multiplied in when drawn: changing it redoes no layout and no pictures
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = false;        // wrap at the box's width
  float lineSpacing = 1.f;  // distance between line tops, in line heights
  bool operator==(const TextSettings&) const = default;
};

// "left", "center", "right" / "top", "middle", "bottom"; nullopt for anything else.
std::optional<TextAlign> ParseTextAlign(std::string_view name);
std::optional<TextVerticalAlign> ParseTextVerticalAlign(std::string_view name);

}  // namespace engine
