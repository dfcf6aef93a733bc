#include "app/WindowPlacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace app {
namespace {

constexpr WindowSize kSmallestLeft{180, 320};

// A whole number of at most five digits, without leading zeros; a minus sign if `signed_`.
std::optional<int> Number(std::string_view digits, bool signed_) {
  const bool negative = signed_ && !digits.empty() && digits[0] == '-';
  if (negative) digits.remove_prefix(1);
  int v = 0;
  if (digits.empty() || digits.size() > 5 || (digits[0] == '0' && digits.size() > 1) ||
      (digits[0] == '0' && !signed_) ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return negative ? -v : v;
}

// The frame's start on one axis: as wanted, but inside [lo, lo + room - frame]; from lo if the
// frame is larger than the room.
int Clamp(int wanted, int lo, int room, int frame) {
  return std::max(std::min(wanted, lo + room - frame), lo);
}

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

std::size_t ChooseDisplay(const std::vector<DesktopRect>& usables,
                          std::optional<DesktopPoint> leftAt, WindowSize size) {
  if (!leftAt) return 0;
  const std::int64_t midX = std::int64_t(leftAt->x) + size.width / 2;
  const std::int64_t midY = std::int64_t(leftAt->y) + size.height / 2;
  for (std::size_t i = 0; i < usables.size(); ++i) {
    const DesktopRect& u = usables[i];
    if (midX >= u.x && midX < std::int64_t(u.x) + u.w && midY >= u.y &&
        midY < std::int64_t(u.y) + u.h)
      return i;
  }
  return 0;
}

DesktopRect PlaceWindow(const DesktopRect& usable, const WindowBorders& borders, WindowSize size,
                        std::optional<DesktopPoint> leftAt) {
  const int frameW = size.width + borders.left + borders.right;
  const int frameH = size.height + borders.top + borders.bottom;
  const int wantedX = leftAt ? leftAt->x - borders.left : usable.x + (usable.w - frameW) / 2;
  const int wantedY = leftAt ? leftAt->y - borders.top : usable.y + (usable.h - frameH) / 2;
  const int frameX = Clamp(wantedX, usable.x, usable.w, frameW);
  const int frameY = Clamp(wantedY, usable.y, usable.h, frameH);
  return {frameX + borders.left, frameY + borders.top, size.width, size.height};
}

std::string WindowSizeText(WindowSize size) {
  return fmt::format("{}x{}", size.width, size.height);
}

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = Number(text.substr(0, x), false), h = Number(text.substr(x + 1), false);
  if (!w || !h) return std::nullopt;
  return WindowSize{*w, *h};
}

std::string WindowPositionText(DesktopPoint at) {
  return fmt::format("{},{}", at.x, at.y);
}

std::optional<DesktopPoint> ParseWindowPosition(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto x = Number(text.substr(0, comma), true), y = Number(text.substr(comma + 1), true);
  if (!x || !y) return std::nullopt;
  return DesktopPoint{*x, *y};
}

}  // namespace app
