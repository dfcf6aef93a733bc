// The game scene as a player sees it, at two screen shapes: the track lies where the lap
// geometry says (lane centres at x = ±4.4 and on the half circles of radius 4.4 about y = ±3),
// the infield and the meadow around it are grass where the main screen's controls leave them bare.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/startup/GameSystem.h"
#include "support/FileBytes.h"
#include "support/Harness.h"
#include "support/Picture.h"

using engine::Color;
using engine::Vec2;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::Picture;

namespace {

bool IsTrack(Color c) {  // the warm clay of the lanes
  return c.r > 190 && c.r - c.g > 40 && c.g - c.b > 25;
}
bool IsGrass(Color c) {
  return c.g > c.r + 15 && c.g > c.b + 40;
}

// The share of a small square around a world point that passes the test.
template <class Test>
float Share(Harness& h, const Picture& pic, Vec2 world, Test test) {
  const Vec2 at = h.WorldToScreen(world);
  const int r = std::max(3, pic.Height() / 200);
  int yes = 0, all = 0;
  for (int y = int(at.y) - r; y <= int(at.y) + r; ++y)
    for (int x = int(at.x) - r; x <= int(at.x) + r; ++x, ++all) yes += test(pic.At(x, y));
  return float(yes) / float(all);
}

struct Shape {
  int width, height;
  float cameraHalfHeight;
  int reduction;  // the reference picture's pixels are squares of this many screen pixels
};

std::string Named(const Shape& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The game scene as it looked when drawn sprite by sprite as scaled geometry: faster drawing
// must not change what a player sees. Each pixel of the reference averages a square of the
// screen, so the test looks at the picture, not at how one edge pixel is smoothed.
std::filesystem::path Reference(const Shape& s) {
  return testing_support::FixtureDir("screens") / ("Game-" + Named(s) + ".png");
}

// Boots the game at the shape and shoots its scene once it is up.
std::filesystem::path ShootGameScene(Harness& h) {
  EXPECT_TRUE(h.Booted()) << h.BootError();
  EXPECT_TRUE(h.RunUntil(
      [] { return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started(); }));
  h.RunFrames(2);
  const auto file = h.DataDir() / "game.png";
  EXPECT_TRUE(h.App().Platform().Renderer()->SaveScreenshot(file));
  return file;
}

}  // namespace

class GameSceneShot : public testing::TestWithParam<Shape> {};

TEST_P(GameSceneShot, TheTrackLiesWhereTheLapRuns) {
  const Shape shape = GetParam();
  HarnessOptions o;
  o.render = true;
  o.width = shape.width;
  o.height = shape.height;
  Harness h(o);
  const auto file = ShootGameScene(h);
  EXPECT_FLOAT_EQ(h.Engine().MainCamera().HalfHeight(), shape.cameraHalfHeight);
  Picture pic(file);
  ASSERT_TRUE(pic.Ok()) << pic.Error();
  ASSERT_EQ(pic.Width(), shape.width);

  const float d = 4.4f * std::sqrt(0.5f);  // 45 degrees round a half circle
  const Vec2 lane[] = {{4.4f, 0}, {4.4f, -2.5f}, {-4.4f, 0}, {-4.4f, -3},
                       {0, 7.4f}, {0, -7.4f},    {d, 3 + d}, {-d, -3 - d}};
  for (Vec2 p : lane)
    EXPECT_GT(Share(h, pic, p, IsTrack), 0.6f) << "lane at " << p.x << ", " << p.y;
  // The infield, and the meadow past the half circles (the straights run close to the sides).
  const Vec2 grass[] = {{0, 0},       {0, 3},         {0, -3},     {2, 0},
                        {4.8f, 8.6f}, {-4.8f, -8.6f}, {-2.6f, 8.f}};
  for (Vec2 p : grass) {
    EXPECT_GT(Share(h, pic, p, IsGrass), 0.6f) << "grass at " << p.x << ", " << p.y;
    EXPECT_EQ(Share(h, pic, p, IsTrack), 0.f) << "no track at " << p.x << ", " << p.y;
  }
}

TEST_P(GameSceneShot, LooksAsItDid) {
  const Shape shape = GetParam();
  HarnessOptions o;
  o.render = true;
  o.width = shape.width;
  o.height = shape.height;
  Harness h(o);
  Picture pic(ShootGameScene(h));
  ASSERT_TRUE(pic.Ok()) << pic.Error();
  Picture reference(Reference(shape));
  ASSERT_TRUE(reference.Ok()) << reference.Error();
  Picture seen = pic.Reduced(shape.reduction);
  // Where to look when it fails (and what to keep when a change of look is meant).
  const auto kept =
      std::filesystem::temp_directory_path() / ("hamster-laps-game-" + Named(shape) + ".png");
  ASSERT_EQ(seen.Width(), reference.Width()) << "kept as " << (seen.Save(kept), kept);
  // Squares of 8 x 8 screen pixels: edges smoothed another way (pictures rasterised at the size
  // they are drawn rather than scaled down) move a square by a few levels; a missing flower
  // tuft, a picture moved by two pixels or a colour off by 6 levels do not pass.
  const int further = 8 / shape.reduction;
  const auto d = testing_support::Compare(seen.Reduced(further), reference.Reduced(further), 32);
  ASSERT_TRUE(d.sameSize);
  EXPECT_LT(d.meanAbs, 1.5) << "kept as " << (seen.Save(kept), kept);
  EXPECT_LT(d.shareAbove, 0.0005) << "kept as " << (seen.Save(kept), kept);
}

INSTANTIATE_TEST_SUITE_P(Profiles, GameSceneShot,
                         testing::Values(Shape{540, 960, 9.6f, 2}, Shape{1080, 2340, 11.7f, 4}),
                         [](const auto& shape) { return Named(shape.param); });
