#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A rectangle of the desktop in window points: a display's usable area (without the taskbars and
// docks), or a window's client area.
struct DesktopRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const DesktopRect&) const = default;
};

// What the window manager draws around the client area: the title bar on top.
struct WindowBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// A point of the desktop in window points; a window's is its client area's top left.
struct DesktopPoint {
  int x = 0, y = 0;
  bool operator==(const DesktopPoint&) const = default;
};

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window's size at start-up: the size asked for (--window, a replay's screen) exactly; else
// the size the player left the window at, made smaller (keeping its shape) where the usable area
// with the borders round it cannot hold it; else the largest 9:16 size that area holds. A size
// left wider than tall, or smaller than 180 x 320, is not taken up again: the game is portrait.
WindowSize ChooseWindowSize(const DesktopRect& usable, const WindowBorders& borders,
                            std::optional<WindowSize> asked, std::optional<WindowSize> leftAt);

// The display the window opens on: the one whose usable area holds the middle of the window as the
// player left it (at leftAt, that size), else the first. A display unplugged since then, or a
// position that is no longer on any screen, brings the window back to the first.
std::size_t ChooseDisplay(const std::vector<DesktopRect>& usables,
                          std::optional<DesktopPoint> leftAt, WindowSize size);

// Where a client area of that size goes: where the player left it (leftAt), moved just as far as
// it takes for the whole frame to be in the usable area; else with its borders centred in the
// usable area. Never with the title bar above the area's top or the frame left of its left edge;
// a window too big for the area hangs from its top left.
DesktopRect PlaceWindow(const DesktopRect& usable, const WindowBorders& borders, WindowSize size,
                        std::optional<DesktopPoint> leftAt = std::nullopt);

// The size as the preference store keeps it, "540x960", and read back (nullopt for anything else).
std::string WindowSizeText(WindowSize size);
std::optional<WindowSize> ParseWindowSize(std::string_view text);
// The position as the preference store keeps it, "120,-40" (a display left of or above the first
// has negative points), and read back (nullopt for anything else).
std::string WindowPositionText(DesktopPoint at);
std::optional<DesktopPoint> ParseWindowPosition(std::string_view text);

}  // namespace app
