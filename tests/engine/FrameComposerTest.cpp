// FrameComposer draws a frame only when it differs from the one on the screen, and keeps the
// calls that have stopped changing as one picture: checked through the software renderer, pixel
// for pixel against drawing every call.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/FrameComposer.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;

class FrameComposerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("composer", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<SdlRenderer>(window_, /*software=*/true);
    ASSERT_TRUE(renderer_->Ok()) << renderer_->Error();
    ground_ = Picture(100, 80, 140);
    walker_ = Picture(20, 20, 200);
  }
  void TearDown() override {
    ground_.reset();
    walker_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // A picture with a gradient and translucent pixels, so that blending shows in every channel.
  std::shared_ptr<Sprite> Picture(int w, int h, Uint8 alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
            SDL_MapRGBA(s->format, Uint8(5 * x), Uint8(200 - 2 * y), Uint8(x * y), alpha);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = renderer_->CreateTexture(s);
    sprite->rect = {0, 0, w, h};
    SDL_FreeSurface(s);
    return sprite;
  }

  static void Upright(IRenderer& r, const Sprite& s, float x, float y) {
    const float w = float(s.rect.w), h = float(s.rect.h);
    const Vec2 c[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
    DrawSpriteQuad(r, s, c, Color{});
  }

  // A still ground (a clear, a blended picture, a translucent fill, a turned picture, a clip
  // that ends) under a picture that walks `step` pixels along; `ground` moves the ground.
  void Frame(IRenderer& r, int step, float ground = 0) {
    r.Clear(Color::Hex(0x9fd37a));
    Upright(r, *ground_, 10 + ground, 12);
    const Vec2 band[4] = {{0, 60}, {kW, 60}, {kW, 90}, {0, 90}};
    r.FillQuad(band, Color::Hex(0x3050c0, 120));
    const Vec2 turned[4] = {{90, 100}, {130, 80}, {150, 110}, {110, 119}};
    DrawSpriteQuad(r, *walker_, turned, Color::Hex(0xffe0c0, 200));
    r.SetClip(PixelRect{0, 0, 80, 120});
    Upright(r, *walker_, 60, 30);
    r.SetClip(std::nullopt);
    Upright(r, *walker_, float(5 + 3 * step), 70);
  }

  bool Composed(FrameComposer& c, int step, float ground = 0) {
    c.Begin();
    Frame(c.Recorder(), step, ground);
    return c.Finish();
  }

  std::vector<Uint32> Pixels() {
    std::vector<Uint32> px(std::size_t(kW) * kH);
    SDL_RenderReadPixels(renderer_->Raw(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4);
    return px;
  }
  // The same frame with every call drawn onto the screen.
  std::vector<Uint32> Direct(int step, float ground = 0) {
    renderer_->BeginFrame();
    Frame(*renderer_, step, ground);
    return Pixels();
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::shared_ptr<Sprite> ground_, walker_;
};

TEST_F(FrameComposerTest, DrawsOnlyFramesThatDifferFromTheScreen) {
  FrameComposer c(*renderer_);
  EXPECT_TRUE(Composed(c, 0));
  EXPECT_FALSE(Composed(c, 0)) << "the same calls again draw nothing";
  EXPECT_FALSE(Composed(c, 0));
  EXPECT_TRUE(Composed(c, 1)) << "a picture that moved is drawn";
  EXPECT_FALSE(Composed(c, 1));
  c.Invalidate();
  EXPECT_TRUE(Composed(c, 1)) << "a screen that lost its pixels is drawn whatever changed";
  EXPECT_EQ(c.FramesDrawn(), 3u);

  // Another texture in the same place with the same corners is another picture.
  walker_ = Picture(20, 20, 90);
  EXPECT_TRUE(Composed(c, 1));
  EXPECT_EQ(Pixels(), Direct(1));
}

TEST_F(FrameComposerTest, KeepsTheStillCallsAsOnePictureWithTheSamePixels) {
  FrameComposer c(*renderer_);
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(Composed(c, step));
    const auto composed = Pixels();
    EXPECT_EQ(composed, Direct(step)) << "frame " << step;
  }
  // Still for three frames: everything but the walker comes from the kept picture.
  EXPECT_EQ(c.PicturesMade(), 1u);
  const std::size_t kept = c.KeptCalls();
  EXPECT_GE(kept, 6u);
  for (int step = 3; step < 8; ++step) {
    ASSERT_TRUE(Composed(c, step));
    EXPECT_EQ(c.KeptCalls(), kept);
    EXPECT_EQ(Pixels(), Direct(step)) << "frame " << step;
  }
  EXPECT_EQ(c.PicturesMade(), 1u) << "made once while the ground holds still";

  // The ground changes (a level-up, say): the picture is dropped at once, then made again once
  // the new ground has held still.
  ASSERT_TRUE(Composed(c, 8, 4));
  EXPECT_EQ(c.KeptCalls(), 0u);
  EXPECT_EQ(Pixels(), Direct(8, 4));
  ASSERT_TRUE(Composed(c, 9, 4));
  ASSERT_TRUE(Composed(c, 10, 4));
  EXPECT_EQ(c.PicturesMade(), 2u);
  EXPECT_EQ(c.KeptCalls(), kept);
  EXPECT_EQ(Pixels(), Direct(10, 4));
}

TEST_F(FrameComposerTest, NoPictureWithoutAnOpaqueStart) {
  // Drawn over whatever was there (no clear): a kept picture would have holes.
  FrameComposer c(*renderer_);
  for (int step = 0; step < 4; ++step) {
    c.Begin();
    Upright(c.Recorder(), *ground_, 10, 12);
    Upright(c.Recorder(), *walker_, 5, 12);
    Upright(c.Recorder(), *walker_, float(step), 70);
    EXPECT_TRUE(c.Finish());
  }
  EXPECT_EQ(c.PicturesMade(), 0u);
}

}  // namespace
