// A nine-sliced picture drawn by the software renderer, as the game draws its panels, pills and
// buttons: at the fractional scales of the screen profiles, at fractional places and in the middle
// of a pop-in, it covers whole pixels from its first to its last, each once, with no seam of
// background and no doubled edge between its pieces.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "support/Picture.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::Picture;

namespace {

struct SliceCase {
  const char* name;
  float canvasScale;  // screen pixels per canvas unit
  float rasterScale;  // texture pixels per design unit of the picture
  Vec2 position, size;
  float popIn;  // the element's own scale
};

void PrintTo(const SliceCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr int kScreen = 320;
constexpr Color kBackground{0, 0, 255, 255};
// Half see-through, so a pixel drawn twice is redder and one left out is blue.
constexpr Color kPaint{255, 0, 0, 128};

class SlicedImage : public testing::TestWithParam<SliceCase> {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("slices", 0, 0, kScreen, kScreen, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<SdlRenderer>(window_, /*software=*/true);
    ASSERT_TRUE(renderer_->Ok()) << renderer_->Error();
  }
  void TearDown() override {
    world_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // A picture 64 x 32 design units at the raster scale: of one colour, or with each row of
  // pixels its own shade and each column its own tint, so that a piece drawn a row or a column
  // off its neighbours shows.
  SpritePtr MakePicture(float rasterScale, bool striped) {
    const int w = int(std::lround(64 * rasterScale)), h = int(std::lround(32 * rasterScale));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, kPaint.r, kPaint.g, kPaint.b, kPaint.a));
    for (int y = 0; striped && y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
            SDL_MapRGBA(s->format, Uint8(7 * y), Uint8(200 - 3 * x), 90, 255);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = renderer_->CreateTexture(s);
    SDL_FreeSurface(s);
    sprite->rect = {0, 0, w, h};
    sprite->pixelsPerUnit = 100 * rasterScale;
    return sprite;
  }

  // Draws the case's panel, a picture sliced 20 at the sides and 10 at the top and bottom, and
  // reads the screen back; drawn_ is the panel's pixels, rounded.
  Picture Draw(const SliceCase& c, bool striped) {
    world_ = std::make_unique<testing_support::EngineFixture>();
    Engine& e = *world_->engine;
    // A canvas that follows the width, scaled as the case says.
    e.MainCanvas().SetReference({kScreen / c.canvasScale, kScreen / c.canvasScale}, 0);
    e.SetScreenSize(kScreen, kScreen);
    Node& canvas = world_->NewNode("Canvas");
    canvas.AddComponent<Canvas>();
    Node& panel = canvas.AddChild("Panel");
    auto& rect = RequireRectTransform(panel);
    rect.SetAnchoredPosition(c.position);
    rect.SetSizeDelta(c.size);
    panel.SetLocalScale({c.popIn, c.popIn, 1});
    auto& image = panel.AddComponent<UiImage>(Color{255, 255, 255, 255});
    image.SetSprite(MakePicture(c.rasterScale, striped));
    image.SetSliceBorder({20, 10, 20, 10});

    RenderScenes(e.Scenes(), e.MainCamera(), *renderer_, kBackground);
    renderer_->Present();
    testing_support::TempDir dir;
    EXPECT_TRUE(renderer_->SaveScreenshot(dir.path / "slices.png"));
    const UiRect drawn = rect.ScreenRect();
    x0_ = int(std::lround(drawn.min.x)), x1_ = int(std::lround(drawn.max.x));
    y0_ = int(std::lround(drawn.min.y)), y1_ = int(std::lround(drawn.max.y));
    return Picture(dir.path / "slices.png");
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<testing_support::EngineFixture> world_;
  int x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
};

std::string Rgb(Color c) {
  return fmt::format("{},{},{}", int(c.r), int(c.g), int(c.b));
}

TEST_P(SlicedImage, CoversWholePixelsOnceWithNoSeam) {
  Picture pic = Draw(GetParam(), false);
  ASSERT_TRUE(pic.Ok()) << pic.Error();
  const int x0 = x0_, x1 = x1_, y0 = y0_, y1 = y1_;
  ASSERT_GT(x1 - x0, 4);
  ASSERT_GT(y1 - y0, 4);
  const Color once = pic.At((x0 + x1) / 2, (y0 + y1) / 2);
  ASSERT_TRUE(testing_support::Near(once, {128, 0, 127, 255}, 3))
      << "the middle is painted once: " << Rgb(once);
  int wrong = 0;
  std::string first;
  for (int y = y0 - 1; y <= y1; ++y)
    for (int x = x0 - 1; x <= x1; ++x) {
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      const Color want = inside ? once : kBackground;
      if (testing_support::Near(pic.At(x, y), want, 3)) continue;
      if (wrong++ == 0)
        first = fmt::format("({}, {}) is {} where {} belongs", x, y, Rgb(pic.At(x, y)),
                            inside ? "the picture" : "the background");
    }
  EXPECT_EQ(wrong, 0) << "from " << x0 << "," << y0 << " to " << x1 << "," << y1 << "; first "
                      << first;
}

// Where the picture is drawn at the scale it was rasterised at, its borders are its own pixels: a
// row of the top or bottom border reads the same in the corners and in the stretched middle, and
// a column of a side border the same in the corners and in the middle row, so an outline runs on
// without a step.
class SlicedImageAtItsScale : public SlicedImage {};

TEST_P(SlicedImageAtItsScale, EveryBorderRowRunsOnAcrossItsPieces) {
  const SliceCase& c = GetParam();
  ASSERT_EQ(c.canvasScale * c.popIn, c.rasterScale) << "a case drawn at its own scale";
  Picture pic = Draw(c, true);
  ASSERT_TRUE(pic.Ok()) << pic.Error();
  const int side = int(std::lround(20 * c.rasterScale)), cap = int(std::lround(10 * c.rasterScale));
  ASSERT_GT(x1_ - x0_, 2 * side + 2);
  const int middleX = (x0_ + x1_) / 2, middleY = (y0_ + y1_) / 2;
  for (int y = y0_; y < y1_; ++y) {
    if (y >= y0_ + cap && y < y1_ - cap) continue;
    // Across a row the tint changes column by column; the shade is the row's own.
    const int left = pic.At(x0_ + side - 1, y).r, middle = pic.At(middleX, y).r;
    const int right = pic.At(x1_ - side, y).r;
    EXPECT_TRUE(std::abs(left - middle) <= 2 && std::abs(right - middle) <= 2)
        << "row " << y << " shades " << left << " | " << middle << " | " << right;
  }
  for (int x = x0_; x < x1_; ++x) {
    if (x >= x0_ + side && x < x1_ - side) continue;
    const int top = pic.At(x, y0_ + cap - 1).g, middle = pic.At(x, middleY).g;
    const int bottom = pic.At(x, y1_ - cap).g;
    EXPECT_TRUE(std::abs(top - middle) <= 2 && std::abs(bottom - middle) <= 2)
        << "column " << x << " tints " << top << " | " << middle << " | " << bottom;
  }
}

// The profiles' canvas scales (540 x 960: 0.5, 1080 x 2160: 0.939, 1536 x 2048: 1.0667, ...),
// at places between pixels.
const SliceCase kAtItsScale[] = {
    {"half", 0.5f, 0.5f, {0.7f, -1.3f}, {300, 120}, 1},
    {"tall_phone", 0.939f, 0.939f, {3.3f, 7.9f}, {170, 56}, 1},
    {"tablet", 1.0667f, 1.0667f, {-11.6f, 4.45f}, {210, 90}, 1},
    {"odd_scale", 0.7313f, 0.7313f, {5.55f, -2.15f}, {333, 111}, 1},
};
// And drawn at another scale than it was rasterised at: a screen between two profiles' shapes,
// a pop-in, a rect smaller than its borders.
const SliceCase kAtAnotherScale[] = {
    {"raster_off_the_canvas", 0.939f, 1.f, {0.25f, 0.75f}, {255, 77}, 1},
    {"popping_in", 1.f, 1.f, {0.f, 0.f}, {240, 100}, 0.8731f},
    {"narrower_than_its_borders", 0.939f, 0.939f, {1.1f, 0.4f}, {31, 15}, 1},
};

INSTANTIATE_TEST_SUITE_P(AtItsScale, SlicedImage, testing::ValuesIn(kAtItsScale),
                         testing_support::CaseName{});
INSTANTIATE_TEST_SUITE_P(AtAnotherScale, SlicedImage, testing::ValuesIn(kAtAnotherScale),
                         testing_support::CaseName{});
INSTANTIATE_TEST_SUITE_P(Scales, SlicedImageAtItsScale, testing::ValuesIn(kAtItsScale),
                         testing_support::CaseName{});

}  // namespace
