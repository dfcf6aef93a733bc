#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// Where a client area of that size goes: with its borders, centred in the usable area, but never
// with the title bar above the area's top or the frame left of its left edge; a window too big for
// the area hangs from its top left.
DesktopRect PlaceWindow(const DesktopRect& usable, const WindowBorders& borders, WindowSize size);

// The size as the preference store keeps it, "540x960", and read back (nullopt for anything else).
std::string WindowSizeText(WindowSize size);
std::optional<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace app
