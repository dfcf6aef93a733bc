// The house advert, the speed-up popup and the board-full notice as a player sees them, at a
// small and a tall phone screen: rendered headless through the real frame, written as a PNG and
// read back.
#include <gtest/gtest.h>

#include <string>

#include "game/boosts/SpeedUpSystem.h"
#include "game/services/AdsSystem.h"
#include "game/services/HouseAdvert.h"
#include "game/startup/GameSystem.h"
#include "game/ui/UIStation.h"
#include "support/CaseName.h"
#include "support/Harness.h"
#include "support/Picture.h"

using namespace game;
using engine::Color;
using engine::Vec2;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::Picture;

namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};

class PopupScreenshot : public testing::TestWithParam<ScreenCase> {
 protected:
  // Pixels of the colour in the rectangle given as fractions of the screen.
  static int Share(const Picture& pic, float x0, float y0, float x1, float y1, Color c, int tol) {
    const float w = float(pic.Width()), h = float(pic.Height());
    return pic.Count({x0 * w, y0 * h}, {x1 * w, y1 * h}, c, tol);
  }
  static int Area(const Picture& pic, float x0, float y0, float x1, float y1) {
    return int((x1 - x0) * float(pic.Width()) * (y1 - y0) * float(pic.Height()));
  }
};

HarnessOptions Screen(const ScreenCase& c) {
  HarnessOptions o;
  o.width = c.width;
  o.height = c.height;
  o.render = true;
  o.adFill = "now";
  return o;
}

std::filesystem::path Shot(Harness& h, const char* name) {
  const auto file = h.DataDir() / name;
  EXPECT_TRUE(h.App().Platform().Renderer()->SaveScreenshot(file));
  return file;
}

}  // namespace

TEST_P(PopupScreenshot, TheAdvertAndTheSpeedUpPopupAreDrawnWhole) {
  const ScreenCase& c = GetParam();
  Harness h(Screen(c));
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(
      h.RunUntil([] { return GameSystem::HasInstance() && GameSystem::Instance().Started(); }));
  ASSERT_TRUE(h.RunUntil([] { return AdsSystem::Instance().AdsReward != nullptr; }, 60));
  h.RunFrames(2);
  GameSystem::SpeedUpSystem().DoCD();
  ASSERT_TRUE(h.RunUntil([] { return HouseAdvert::AnyOnScreen(); }, 600));
  h.RunSeconds(1);  // its pictures are drawn once their loads are in

  {
    Picture pic(Shot(h, "advert.png"));
    ASSERT_TRUE(pic.Ok()) << pic.Error();
    ASSERT_EQ(pic.Width(), c.width);
    // Sky above, meadow below, the lane across, the gold button at the foot.
    EXPECT_GT(Share(pic, 0.3f, 0.0f, 0.7f, 0.05f, Color::Hex(0x7fc4ea), 40),
              Area(pic, 0.3f, 0.0f, 0.7f, 0.05f) / 2)
        << "sky";
    EXPECT_GT(Share(pic, 0, 0.93f, 1, 1, Color::Hex(0x8cc464), 50), Area(pic, 0, 0.93f, 1, 1) / 3)
        << "meadow";
    EXPECT_GT(Share(pic, 0.3f, 0.85f, 0.7f, 0.95f, Color::Hex(0xffd24a), 40), 0) << "button";
    // The close button top left, the countdown top right, the title's ink under the logo.
    EXPECT_GT(Share(pic, 0, 0, 0.2f, 0.1f, Color::Hex(0xe8645a), 40), 0) << "close";
    EXPECT_GT(Share(pic, 0.6f, 0, 1, 0.1f, Color::Hex(0xffd24a), 60), 0) << "countdown digits";
    EXPECT_GT(Share(pic, 0.1f, 0.33f, 0.9f, 0.42f, Color::Hex(0x5a3b22), 40), 0) << "title";
  }

  // Closed early (nothing granted); the boost then starts as an advert's reward starts it.
  h.Back();
  h.RunFrames(2);
  ASSERT_EQ(GameSystem::SpeedUpSystem().StateNow, eCoolDownStateNow::Idle);
  GameSystem::SpeedUpSystem().AdsCDCallBack();
  ASSERT_TRUE(h.RunUntil([] { return UIStation::IsPopupOpen(eUI::SpeedUp); }, 120));
  h.RunSeconds(0.7);  // the title has burst in
  Picture pic(Shot(h, "speedup.png"));
  ASSERT_TRUE(pic.Ok()) << pic.Error();
  // The gold burst in the middle, the red ribbon under it.
  EXPECT_GT(Share(pic, 0.35f, 0.35f, 0.65f, 0.5f, Color::Hex(0xffd24a), 60),
            Area(pic, 0.35f, 0.35f, 0.65f, 0.5f) / 5)
      << "burst";
  EXPECT_GT(Share(pic, 0.2f, 0.5f, 0.8f, 0.7f, Color::Hex(0xe8505b), 30), 0) << "ribbon";
}

// The board-full notice over the darkened game: the cream card, its red title ribbon, the green
// OK button below the message and the red close button at the card's upper right corner.
TEST_P(PopupScreenshot, TheBoardFullNoticeIsDrawnWhole) {
  const ScreenCase& c = GetParam();
  Harness h(Screen(c));
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(
      h.RunUntil([] { return GameSystem::HasInstance() && GameSystem::Instance().Started(); }));
  UIStation::Instance().AddToLine(eUI::NoSpace, {});
  ASSERT_TRUE(h.RunUntil([] { return UIStation::IsPopupOpen(eUI::NoSpace); }, 120));
  h.RunSeconds(1);  // scaled in, its pictures loaded
  Picture pic(Shot(h, "nospace.png"));
  ASSERT_TRUE(pic.Ok()) << pic.Error();
  EXPECT_GT(Share(pic, 0.2f, 0.55f, 0.8f, 0.6f, Color::Hex(0xfff0d2), 20),
            Area(pic, 0.2f, 0.55f, 0.8f, 0.6f) / 3)
      << "card";
  EXPECT_GT(Share(pic, 0.2f, 0.52f, 0.8f, 0.6f, Color::Hex(0x5a3b22), 40), 0) << "message";
  EXPECT_GT(Share(pic, 0.3f, 0.2f, 0.7f, 0.3f, Color::Hex(0xe8505b), 30),
            Area(pic, 0.3f, 0.2f, 0.7f, 0.3f) / 10)
      << "ribbon";
  EXPECT_GT(Share(pic, 0.4f, 0.62f, 0.6f, 0.7f, Color::Hex(0x7fcf5a), 40),
            Area(pic, 0.4f, 0.62f, 0.6f, 0.7f) / 5)
      << "button";
  EXPECT_GT(Share(pic, 0.8f, 0.2f, 0.97f, 0.32f, Color::Hex(0xe8645a), 30), 0) << "close";
  EXPECT_EQ(Share(pic, 0, 0.9f, 0.05f, 1, Color::Hex(0x9fd37a), 30), 0) << "the game is dimmed";
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupScreenshot,
                         testing::Values(ScreenCase{"phone_540x960", 540, 960},
                                         ScreenCase{"tall_1080x2340", 1080, 2340}),
                         testing_support::CaseName{});
