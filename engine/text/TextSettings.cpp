/*
 * Maps alignment words to their enum values by exact, case-sensitive match, so an empty or
 * misspelt word gives nullopt and the caller chooses what to do.
 */
#include "engine/text/TextSettings.h"

namespace engine {

std::optional<TextAlign> ParseTextAlign(std::string_view name) {
  if (name == "left") return TextAlign::Left;
  if (name == "center") return TextAlign::Center;
  if (name == "right") return TextAlign::Right;
  return std::nullopt;
}

std::optional<TextVerticalAlign> ParseTextVerticalAlign(std::string_view name) {
  if (name == "top") return TextVerticalAlign::Top;
  if (name == "middle") return TextVerticalAlign::Middle;
  if (name == "bottom") return TextVerticalAlign::Bottom;
  return std::nullopt;
}

}  // namespace engine
