// The demo as a player sees it: rendered headless through the real frame, written as a PNG and
// read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Harness.h"
#include "support/Picture.h"

using namespace engine;
using testing_support::Harness;
using testing_support::HarnessOptions;

using testing_support::Picture;

TEST(Screenshot, TheDemoShowsFourScriptsWithCoinsAndItsArt) {
  HarnessOptions o;
  o.demo = true;
  o.render = true;
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  h.RunFrames(30);
  const auto file = h.DataDir() / "shot.png";
  ASSERT_TRUE(h.App().Platform().Renderer()->SaveScreenshot(file));

  Picture pic(file);
  ASSERT_TRUE(pic.Ok()) << pic.Error();
  ASSERT_EQ(pic.Width(), 540);
  ASSERT_EQ(pic.Height(), 960);

  const Color ink = Color::Hex(0x5a3b22);
  const Color coin = Color::Hex(0xffd23f);
  const char* lines[] = {"English", "traditional Chinese", "simplified Chinese", "Japanese"};
  for (int i = 0; i < 4; ++i) {
    // Each greeting line is 96 canvas units tall, 100 apart, below the panel's top edge.
    float top = 960 - 30 - 20 - 100.f * float(i);
    Vec2 tl = h.CanvasToScreen({-480, top});
    Vec2 br = h.CanvasToScreen({480, top - 96});
    // The words come first; the amount and the coin follow further right.
    Vec2 textEnd = h.CanvasToScreen({-240, top - 96});
    EXPECT_GT(pic.Count(tl, {textEnd.x, br.y}, ink, 40), 350) << lines[i] << " text";
    EXPECT_GT(pic.Count(tl, br, coin, 50), 40) << lines[i] << " coin icon";
  }
  // Between the lines the panel stays clear.
  Vec2 gapTl = h.CanvasToScreen({-480, 960 - 30 - 20 - 96 - 1});
  Vec2 gapBr = h.CanvasToScreen({480, 960 - 30 - 20 - 100 + 1});
  EXPECT_EQ(pic.Count(gapTl, {gapBr.x, gapTl.y + 1}, ink, 40), 0);

  // The sunflower's petals and the hamster's fur are drawn in the world between the panels.
  Vec2 flower = h.WorldToScreen({-1.6f, 1.2f});
  EXPECT_GT(pic.Count(flower - Vec2{60, 60}, flower + Vec2{60, 60}, Color::Hex(0xffc83a), 40), 200);
  Vec2 hamster = h.WorldToScreen({1.1f, -0.25f});
  EXPECT_GT(pic.Count(hamster - Vec2{50, 40}, hamster + Vec2{50, 40}, Color::Hex(0xf4b46a), 60),
            200);
  // The burst button is orange.
  Vec2 button = h.CanvasToScreen({315, -840});
  EXPECT_GT(pic.Count(button - Vec2{40, 20}, button + Vec2{40, 20}, Color::Hex(0xff8a3d), 10), 500);
}
