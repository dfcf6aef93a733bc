#include "app/WindowPlacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace app {
namespace {

constexpr WindowSize kSmallestLeft{180, 320};

}  // namespace

WindowSize ChooseWindowSize(const DesktopRect& usable, const WindowBorders& borders,
                            std::optional<WindowSize> asked, std::optional<WindowSize> leftAt) {
  if (asked) return *asked;
  // The client area's room: the usable area less the frame.
  const int roomW = std::max(usable.w - borders.left - borders.right, 1);
  const int roomH = std::max(usable.h - borders.top - borders.bottom, 1);
  if (leftAt && leftAt->height >= leftAt->width && leftAt->width >= kSmallestLeft.width &&
      leftAt->height >= kSmallestLeft.height) {
    const WindowSize s = *leftAt;
    if (s.width <= roomW && s.height <= roomH) return s;
    // Whichever side meets the room first sets the scale; whole points, rounded down.
    if (std::int64_t(s.width) * roomH <= std::int64_t(s.height) * roomW)
      return {int(std::int64_t(s.width) * roomH / s.height), roomH};
    return {roomW, int(std::int64_t(s.height) * roomW / s.width)};
  }
  // Whole multiples of 9 x 16, so the shape is exactly the phones' own.
  const int k = std::max(std::min(roomW / 9, roomH / 16), 1);
  return {9 * k, 16 * k};
}

DesktopRect PlaceWindow(const DesktopRect& usable, const WindowBorders& borders, WindowSize size) {
  const int frameW = size.width + borders.left + borders.right;
  const int frameH = size.height + borders.top + borders.bottom;
  const int frameX = std::max(usable.x + (usable.w - frameW) / 2, usable.x);
  const int frameY = std::max(usable.y + (usable.h - frameH) / 2, usable.y);
  return {frameX + borders.left, frameY + borders.top, size.width, size.height};
}

std::string WindowSizeText(WindowSize size) {
  return fmt::format("{}x{}", size.width, size.height);
}

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view digits) -> std::optional<int> {
    int v = 0;
    if (digits.empty() || digits.size() > 5 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return v;
  };
  const auto w = number(text.substr(0, x)), h = number(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return WindowSize{*w, *h};
}

}  // namespace app
