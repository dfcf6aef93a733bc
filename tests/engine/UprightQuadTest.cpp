// Which drawn quads the software renderer can blit: upright ones, at their texture's own size.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/UprightQuad.h"

using engine::AsUprightCopy;
using engine::AsUprightRect;
using engine::Color;
using engine::OffScreen;
using engine::PixelRect;
using engine::Vec2;
using engine::Vertex;

namespace {

// Two triangles that share the diagonal from corner 0 to corner 2. The cases pass it as the
// pointer range {kQuad, kQuad + 6}, from which the index vector is built.
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

// Bottom left, bottom right, top right, top left of a box (y down), as sprites give them.
std::vector<Vertex> Box(float x0, float y0, float x1, float y1, Vec2 uvMin = {0, 0},
                        Vec2 uvMax = {1, 1}, Color c = {}) {
  // Each corner takes its uv from the same side as its position, so swapping uvMin and uvMax
  // mirrors the picture without moving the box.
  return {{{x0, y1}, c, {uvMin.x, uvMax.y}},
          {{x1, y1}, c, {uvMax.x, uvMax.y}},
          {{x1, y0}, c, {uvMax.x, uvMin.y}},
          {{x0, y0}, c, {uvMin.x, uvMin.y}}};
}

// Turns about the origin, not the box's centre, so the box also moves; uvs and colours stay as
// they were.
std::vector<Vertex> Turned(std::vector<Vertex> v, float degrees) {
  const float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
  // Both new coordinates are worked out from the old position before the assignment; setting x
  // first and then y would feed the turned x into y.
  for (Vertex& p : v)
    p.position = {p.position.x * c - p.position.y * s, p.position.x * s + p.position.y * c};
  return v;
}

// One quad and the reading expected of it. Where copy is false the remaining fields keep their
// defaults and are never compared.
struct CopyCase {
  const char* what;
  std::vector<Vertex> corners;
  std::vector<int> indices;
  bool copy;  // read as a copy at all
  // Position, then size: source in texture pixels, target in screen pixels. A box from (10, 20) to
  // (110, 70) is {10, 20, 100, 50}.
  PixelRect source = {}, target = {};
  bool scaled = false, flipX = false, flipY = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CopyCase; failures then show the case's name.
void PrintTo(const CopyCase& c, std::ostream* os) {
  *os << c.what;
}

class UprightCopyRead : public testing::TestWithParam<CopyCase> {};

// Every case is read against a texture of 100 by 50 pixels, so uvs from 0 to 1 give the source {0,
// 0, 100, 50}.
TEST_P(UprightCopyRead, FindsTheRectanglesAndTheScale) {
  const CopyCase& c = GetParam();
  auto copy = AsUprightCopy(c.corners, c.indices, 100, 50);
  ASSERT_EQ(copy.has_value(), c.copy);
  // Reached without a copy only when a refusal was expected, since the assertion above has already
  // ended a mismatch.
  if (!copy) return;
  EXPECT_EQ(copy->source, c.source);
  EXPECT_EQ(copy->target, c.target);
  EXPECT_EQ(copy->scaled, c.scaled);
  EXPECT_EQ(copy->flipX, c.flipX);
  EXPECT_EQ(copy->flipY, c.flipY);
}

// Box's corners in reverse, so the same index list now splits the quad from top left to bottom
// right.
std::vector<Vertex> TextOrder() {  // top left, top right, bottom right, bottom left
  auto v = Box(10, 20, 110, 70);
  return {v[3], v[2], v[1], v[0]};
}

// In the half-pixel case the edges 10.3 and 110.6 would round to 10 and 111, a width of 101, yet
// the expected target is 100 wide and unscaled: a size of 100.3 by 49.7 counts as the texture's
// own. In the region case uvs from 0.5 to 1 select {50, 25, 50, 25}, which matches the 50 by 25
// box, so that is unscaled too.
INSTANTIATE_TEST_SUITE_P(
    Quads, UprightCopyRead,
    testing::Values(CopyCase{"its own size",
                             Box(10, 20, 110, 70),
                             {kQuad, kQuad + 6},
                             true,
                             {0, 0, 100, 50},
                             {10, 20, 100, 50},
                             false,
                             false,
                             false},
                    CopyCase{"corners in another order",
                             TextOrder(),
                             {0, 1, 2, 0, 2, 3},
                             true,
                             {0, 0, 100, 50},
                             {10, 20, 100, 50},
                             false,
                             false,
                             false},
                    CopyCase{"split along the other diagonal",
                             Box(10, 20, 110, 70),
                             {0, 1, 3, 1, 2, 3},
                             true,
                             {0, 0, 100, 50},
                             {10, 20, 100, 50},
                             false,
                             false,
                             false},
                    CopyCase{"within half a pixel of its size",
                             Box(10.3f, 20.2f, 110.6f, 69.9f),
                             {kQuad, kQuad + 6},
                             true,
                             {0, 0, 100, 50},
                             {10, 20, 100, 50},
                             false,
                             false,
                             false},
                    CopyCase{"twice its size",
                             Box(0, 0, 200, 100),
                             {kQuad, kQuad + 6},
                             true,
                             {0, 0, 100, 50},
                             {0, 0, 200, 100},
                             true,
                             false,
                             false},
                    CopyCase{"a region of the texture",
                             Box(0, 0, 50, 25, {0.5f, 0.5f}, {1, 1}),
                             {kQuad, kQuad + 6},
                             true,
                             {50, 25, 50, 25},
                             {0, 0, 50, 25},
                             false,
                             false,
                             false},
                    CopyCase{"mirrored",
                             Box(0, 0, 100, 50, {1, 1}, {0, 0}),
                             {kQuad, kQuad + 6},
                             true,
                             {0, 0, 100, 50},
                             {0, 0, 100, 50},
                             false,
                             true,
                             true},
                    CopyCase{"turned", Turned(Box(10, 20, 110, 70), 10), {kQuad, kQuad + 6}, false},
                    CopyCase{"tinted unevenly",
                             [] {
                               auto v = Box(10, 20, 110, 70);
                               // One differing corner, the top right, is enough for a refusal.
                               v[2].color = Color{255, 0, 0, 255};
                               return v;
                             }(),
                             {kQuad, kQuad + 6},
                             false},
                    CopyCase{"one triangle twice", Box(10, 20, 110, 70), {0, 1, 2, 0, 1, 2}, false},
                    CopyCase{
                        "texture running across",
                        [] {
                          // Both left corners end up with uv {0, 0} while the right ones still
                          // differ, so no source rectangle fits the four.
                          auto v = Box(10, 20, 110, 70);
                          v[0].uv = {0, 0};  // bottom left shows the top left: a turned picture
                          return v;
                        }(),
                        {kQuad, kQuad + 6},
                        false}));

TEST(UprightRect, ReadsBoxesAndRefusesTurnedOnes) {
  // Here each edge is rounded by itself: 0.4 goes to 0 and 9.6 to 10, giving a height of 10, where
  // rounding the height of 9.2 would give 9.
  const Vec2 box[4] = {{0.4f, 9.6f}, {20.2f, 9.6f}, {20.2f, 0.4f}, {0.4f, 0.4f}};
  EXPECT_EQ(AsUprightRect(box), (PixelRect{0, 0, 20, 10}));
  // Its bounding box would be a clean 20 by 20, so the refusal has to come from the slanted sides.
  const Vec2 diamond[4] = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
  EXPECT_FALSE(AsUprightRect(diamond));
}

TEST(UprightRect, OffScreenOnlyWhenNothingReachesTheScreen) {
  struct Case {
    Vec2 min, max;
    bool off;
  };
  // The pairs sit on either side of each limit of a 540 by 960 screen: a quad starting at x 540 is
  // off, one starting at (539, 959) still covers the last pixel. The final quad has all four
  // corners outside yet covers the whole screen, so testing corners alone would get it wrong.
  const Case cases[] = {{{-50, -50}, {-1, 10}, true}, {{-50, -50}, {1, 1}, false},
                        {{540, 0}, {600, 10}, true},  {{539, 959}, {600, 1000}, false},
                        {{0, 960}, {10, 990}, true},  {{-10, -10}, {1000, 1000}, false}};
  for (const Case& c : cases) {
    // The same corner order as Box: bottom left, bottom right, top right, top left.
    const Vec2 q[4] = {{c.min.x, c.max.y}, c.max, {c.max.x, c.min.y}, c.min};
    EXPECT_EQ(OffScreen(q, 540, 960), c.off) << c.min.x << "," << c.min.y;
  }
}

}  // namespace
