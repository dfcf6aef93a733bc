// The window at start-up on the desktops players have: its size (the one asked for, the one it was
// left at, or the largest 9:16 the usable area holds) and its place (centred in the usable area,
// its title bar never above it).
#include <gtest/gtest.h>

#include <optional>

#include "app/WindowPlacement.h"
#include "support/CaseName.h"

using app::DesktopPoint;
using app::DesktopRect;
using app::WindowBorders;
using app::WindowSize;

namespace {

struct DesktopCase {
  const char* name;
  DesktopRect usable;  // the display less its taskbars and docks
  WindowBorders borders;
  std::optional<WindowSize> asked, leftAt;
  WindowSize size;  // the window's client area
  int x, y;         // where it goes
};

class WindowAtStartUp : public testing::TestWithParam<DesktopCase> {};

TEST_P(WindowAtStartUp, FitsTheUsableAreaTitleBarIncluded) {
  const DesktopCase& c = GetParam();
  const WindowSize size = app::ChooseWindowSize(c.usable, c.borders, c.asked, c.leftAt);
  EXPECT_EQ(size.width, c.size.width);
  EXPECT_EQ(size.height, c.size.height);
  const DesktopRect at = app::PlaceWindow(c.usable, c.borders, size);
  EXPECT_EQ(at, (DesktopRect{c.x, c.y, size.width, size.height}));
  // Whatever the size, the title bar is on the screen: the window can be moved and closed.
  EXPECT_GE(at.y - c.borders.top, c.usable.y);
  EXPECT_GE(at.x - c.borders.left, c.usable.x);
  if (!c.asked) {
    EXPECT_LE(at.y + at.h + c.borders.bottom, c.usable.y + c.usable.h) << "its foot too";
    EXPECT_LE(at.x + at.w + c.borders.right, c.usable.x + c.usable.w);
  }
}

// A title bar of 37 points and no other frame, as most desktops draw it, unless said.
constexpr WindowBorders kTitle{37, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowAtStartUp,
    testing::Values(
        // 728 high under a 40-point taskbar: 688 for the client (16 x 43), 387 wide (9 x 43),
        // centred: the frame's 725 leave 3, its top at 1.
        DesktopCase{
            "laptop_1366x768_taskbar", {0, 0, 1366, 728}, kTitle, {}, {}, {387, 688}, 489, 38},
        // 540 x 960 asked for on the same laptop: as big as asked, hanging from the top instead
        // of opening with its title bar 76 points above the screen.
        DesktopCase{"laptop_asked_taller_than_it",
                    {0, 0, 1366, 728},
                    kTitle,
                    WindowSize{540, 960},
                    {},
                    {540, 960},
                    413,
                    37},
        DesktopCase{
            "full_hd_taskbar", {0, 0, 1920, 1032}, {30, 1, 1, 1}, {}, {}, {558, 992}, 681, 34},
        // A 4K screen at its own pixels, a taller taskbar and title bar.
        DesktopCase{"four_k", {0, 0, 3840, 2100}, {60, 0, 0, 0}, {}, {}, {1143, 2032}, 1348, 64},
        // A display turned upright: the width would allow 1080, the height allows 1840.
        DesktopCase{
            "portrait_display", {0, 0, 1080, 1872}, {30, 0, 0, 0}, {}, {}, {1035, 1840}, 22, 31},
        // A second display to the right, its taskbar on top.
        DesktopCase{"second_display_taskbar_on_top",
                    {1920, 40, 1280, 984},
                    kTitle,
                    {},
                    {},
                    {531, 944},
                    2294,
                    78},
        // Left at a size that fits: opened at it again.
        DesktopCase{"left_at_a_size_that_fits",
                    {0, 0, 1920, 1032},
                    kTitle,
                    {},
                    WindowSize{600, 900},
                    {600, 900},
                    660,
                    84},
        // Left at a size from a larger display: smaller, its shape kept.
        DesktopCase{"left_larger_than_the_display",
                    {0, 0, 1366, 728},
                    kTitle,
                    {},
                    WindowSize{1200, 2000},
                    {414, 691},
                    476,
                    37},
        // Left wider than tall (the game is portrait) or tiny: the 9:16 size instead.
        DesktopCase{"left_wider_than_tall",
                    {0, 0, 1366, 728},
                    kTitle,
                    {},
                    WindowSize{900, 500},
                    {387, 688},
                    489,
                    38},
        DesktopCase{
            "left_tiny", {0, 0, 1366, 728}, kTitle, {}, WindowSize{90, 160}, {387, 688}, 489, 38},
        // Asked for more than the display holds, sideways too: from the top left.
        DesktopCase{"asked_wider_than_the_display",
                    {0, 0, 1366, 728},
                    kTitle,
                    WindowSize{1600, 900},
                    {},
                    {1600, 900},
                    0,
                    37}),
    testing_support::CaseName{});

// Two displays side by side: a laptop, and a monitor to its left (negative points) whose usable
// area loses a 30-point dock at the top.
const std::vector<DesktopRect> kTwoDisplays = {{0, 0, 1366, 728}, {-1920, 30, 1920, 1050}};

struct LeftAtCase {
  const char* name;
  std::optional<DesktopPoint> leftAt;  // the client area's top left when the game quit
  std::size_t display;                 // the display it opens on
  int x, y;                            // where its client area goes
};

class WindowLeftAt : public testing::TestWithParam<LeftAtCase> {};

TEST_P(WindowLeftAt, ComesBackWhereItWasLeftWhollyOnADisplay) {
  const LeftAtCase& c = GetParam();
  const WindowSize size{387, 688};
  const std::size_t display = app::ChooseDisplay(kTwoDisplays, c.leftAt, size);
  EXPECT_EQ(display, c.display);
  const DesktopRect& usable = kTwoDisplays[display];
  const DesktopRect at = app::PlaceWindow(usable, kTitle, size, c.leftAt);
  EXPECT_EQ(at, (DesktopRect{c.x, c.y, size.width, size.height}));
  EXPECT_GE(at.y - kTitle.top, usable.y) << "the title bar on the screen";
  EXPECT_LE(at.y + at.h, usable.y + usable.h);
  EXPECT_GE(at.x, usable.x);
  EXPECT_LE(at.x + at.w, usable.x + usable.w);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowLeftAt,
    testing::Values(
        LeftAtCase{"never_left_centred_on_the_first", {}, 0, 489, 38},
        LeftAtCase{"left_on_the_laptop", DesktopPoint{100, 40}, 0, 100, 40},
        LeftAtCase{"left_on_the_monitor", DesktopPoint{-1500, 200}, 1, -1500, 200},
        // Dragged half off the right edge, or with its title bar under the dock: moved in just
        // far enough.
        LeftAtCase{"left_half_off_the_right", DesktopPoint{1200, 40}, 0, 1366 - 387, 40},
        LeftAtCase{"title_bar_under_the_dock", DesktopPoint{-1500, 40}, 1, -1500, 67},
        // The monitor was unplugged, or the point is on no screen at all: the first display,
        // still as near the point as it can be.
        LeftAtCase{"on_no_display_any_more", DesktopPoint{5000, 3000}, 0, 1366 - 387, 728 - 688}),
    testing_support::CaseName{});

TEST(WindowPositionText, ReadsBackWhatItWritesAndNothingElse) {
  EXPECT_EQ(app::WindowPositionText({120, -40}), "120,-40");
  EXPECT_EQ(app::ParseWindowPosition("120,-40"), (DesktopPoint{120, -40}));
  EXPECT_EQ(app::ParseWindowPosition("0,0"), (DesktopPoint{0, 0}));
  for (const char* bad : {"", "120", ",40", "120,", "120,40,1", "+120,40", "--120,40", "012,40",
                          "120 ,40", "999999,40", "1e3,40", "120x40"})
    EXPECT_EQ(app::ParseWindowPosition(bad), std::nullopt) << bad;
}

TEST(WindowSizeText, ReadsBackWhatItWritesAndNothingElse) {
  EXPECT_EQ(app::WindowSizeText({540, 960}), "540x960");
  EXPECT_EQ(app::ParseWindowSize("540x960"), (WindowSize{540, 960}));
  for (const char* bad : {"", "540", "x960", "540x", "540x960x2", "-540x960", "540x+960",
                          "0540x960", "540 x960", "999999x960", "1e3x960"})
    EXPECT_EQ(app::ParseWindowSize(bad), std::nullopt) << bad;
}

}  // namespace
