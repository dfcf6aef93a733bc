// The offline popup on its own: the hours text it shows for a payment (tenths, halves to the
// even tenth, red once the limit cut the time) and how it looks at a small and a tall screen.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/ui/UiText.h"
#include "game/offline/PopupOffline.h"
#include "game/startup/GameSystem.h"
#include "game/ui/UIStation.h"
#include "support/CaseName.h"
#include "support/Harness.h"
#include "support/Must.h"
#include "support/Picture.h"

using namespace game;
using engine::Color;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::Must;
using testing_support::Picture;

namespace {

bool Started() {
  return GameSystem::HasInstance() && GameSystem::Instance().Started();
}

// Lines a payment up as the offline earnings do and waits until its popup has scaled in.
PopupOffline& ShowPayment(Harness& h, int money, int minutes, int limit) {
  auto payment = std::make_shared<OfflinePayment>();
  payment->Money = BigFloat(money);
  payment->Minutes = minutes;
  payment->LimitMinutes = limit;
  UIStation::Instance().AddToLine(eUI::Offline, {std::any(payment)});
  if (!h.RunUntil([] { return UIStation::IsPopupOpen(eUI::Offline); }, 240))
    throw std::runtime_error("the offline popup did not open");
  h.RunSeconds(GUIBase::POPUP_SCALE_SECONDS + 0.5);  // scaled in, its pictures drawn
  return Must(PopupOffline::Loaded(), "the offline popup");
}

struct HoursCase {
  const char* name;
  int minutes, limit;
  const char* hours;       // the time away
  const char* limitHours;  // the limit
  bool red;
};

class OfflineHours : public testing::TestWithParam<HoursCase> {};

}  // namespace

TEST_P(OfflineHours, ShowTheTenthsAndTurnRedAtTheLimit) {
  const HoursCase& c = GetParam();
  Harness h;
  ASSERT_TRUE(h.RunUntil(Started));
  PopupOffline& popup = ShowPayment(h, 100, c.minutes, c.limit);
  EXPECT_EQ(
      Must(popup.TextMaxAway).Text(),
      fmt::format("Your hamsters ran for <color={}>{} h</color>\n(up to {} h while you're away)",
                  c.red ? PopupOffline::Red : PopupOffline::White, c.hours, c.limitHours));
}

INSTANTIATE_TEST_SUITE_P(
    Offline, OfflineHours,
    testing::Values(
        // 0.5 tenths go to the even 0, and "0" is written "0.0"; 1.5 tenths go to 2.
        HoursCase{"ThreeMinutes", 3, 540, "0.0", "9", false},
        HoursCase{"NineMinutes", 9, 540, "0.2", "9", false},
        HoursCase{"TwelveMinutes", 12, 540, "0.2", "9", false},
        // 9.5 tenths go up to 10, 10.5 down to 10, 11.5 up to 12.
        HoursCase{"FiftySevenMinutes", 57, 540, "1", "9", false},
        HoursCase{"SixtyThreeMinutes", 63, 540, "1", "9", false},
        HoursCase{"SixtyNineMinutes", 69, 540, "1.2", "9", false},
        // Rounded up to the limit's hours, yet not cut by it: white.
        HoursCase{"AMinuteShortOfTheLimit", 539, 540, "9", "9", false},
        HoursCase{"TheLimit", 540, 540, "9", "9", true},
        HoursCase{"TheLongestLimit", 1080, 1080, "18", "18", true},
        HoursCase{"ALimitOfUnevenHours", 90, 550, "1.5", "9.166667", false}),
    testing_support::CaseName{});

struct OfflineScreenCase {
  const char* name;
  int width, height;
};

class OfflinePopupScreenshot : public testing::TestWithParam<OfflineScreenCase> {};

// The cream card over the dimmed game, its red title ribbon, the dusk window with the sleeping
// hamster, the wooden plaque of the hours, the amount, and the green and gold buttons.
TEST_P(OfflinePopupScreenshot, IsDrawnWhole) {
  const OfflineScreenCase& c = GetParam();
  HarnessOptions o;
  o.width = c.width;
  o.height = c.height;
  o.render = true;
  Harness h(o);
  ASSERT_TRUE(h.RunUntil(Started));
  ShowPayment(h, 185100, 150, 540);
  const auto file = h.DataDir() / "offline.png";
  ASSERT_TRUE(h.App().Platform().Renderer()->SaveScreenshot(file));
  Picture pic(file);
  ASSERT_TRUE(pic.Ok()) << pic.Error();
  ASSERT_EQ(pic.Width(), c.width);
  const float w = float(pic.Width()), ht = float(pic.Height());
  // Regions as fractions of the screen that hold the same part on both screens.
  const auto share = [&](float x0, float y0, float x1, float y1, Color colour, int tol) {
    return pic.Count({x0 * w, y0 * ht}, {x1 * w, y1 * ht}, colour, tol);
  };
  const auto area = [&](float x0, float y0, float x1, float y1) {
    return int((x1 - x0) * w * (y1 - y0) * ht);
  };
  EXPECT_GT(share(0.12f, 0.35f, 0.25f, 0.45f, Color::Hex(0xfff4e0), 25),
            area(0.12f, 0.35f, 0.25f, 0.45f) / 2)
      << "card";
  EXPECT_GT(share(0.3f, 0.2f, 0.7f, 0.23f, Color::Hex(0xe8505b), 30),
            area(0.3f, 0.2f, 0.7f, 0.23f) / 8)
      << "ribbon";
  EXPECT_GT(share(0.4f, 0.3f, 0.6f, 0.4f, Color::Hex(0x9a94e0), 40), 0) << "the dusk window";
  EXPECT_GT(share(0.2f, 0.5f, 0.8f, 0.55f, Color::Hex(0x523421), 40),
            area(0.2f, 0.5f, 0.8f, 0.55f) / 4)
      << "the hours' plaque";
  EXPECT_GT(share(0.4f, 0.57f, 0.7f, 0.67f, Color::Hex(0x5a3b22), 30), 0) << "the amount";
  EXPECT_GT(share(0.15f, 0.66f, 0.45f, 0.78f, Color::Hex(0x7fcf5a), 40), 0) << "collect button";
  EXPECT_GT(share(0.55f, 0.66f, 0.85f, 0.78f, Color::Hex(0xffd24a), 40), 0) << "doubling button";
  EXPECT_EQ(share(0, 0.95f, 0.05f, 1, Color::Hex(0x9fd37a), 30), 0) << "the game is dimmed";
}

INSTANTIATE_TEST_SUITE_P(Offline, OfflinePopupScreenshot,
                         testing::Values(OfflineScreenCase{"phone_540x960", 540, 960},
                                         OfflineScreenCase{"tall_1080x2340", 1080, 2340}),
                         testing_support::CaseName{});
