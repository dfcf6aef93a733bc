// A resized window keeps the game's screen: the same size in pixels for the camera, the canvases
// and the pictures (none made again or drawn otherwise), shown whole in the window, scaled to fit
// and centred between black bars.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/PictureSizes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UprightQuad.h"
#include "game/startup/GameSystem.h"
#include "support/Harness.h"
#include "support/RecordingRenderer.h"

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::RecordingRenderer;

namespace {

// What a frame would draw, without drawing it: how many upright pictures, and how many of them
// would be scaled from a texture of another size.
struct Copies {
  int upright = 0, scaled = 0;
};

Copies Count(Harness& h) {
  RecordingRenderer r;
  r.width = h.Engine().MainCamera().ScreenWidth();
  r.height = h.Engine().MainCamera().ScreenHeight();
  engine::RenderScenes(h.Engine().Scenes(), h.Engine().MainCamera(), r, {});
  Copies c;
  for (const auto& d : r.draws) {
    if (!d.texture) continue;
    const auto copy =
        engine::AsUprightCopy(d.vertices, d.indices, d.texture->Width(), d.texture->Height());
    if (!copy) continue;
    ++c.upright;
    c.scaled += copy->scaled;
  }
  return c;
}

// Frames until no picture is being made any more.
bool Settle(Harness& h) {
  int quiet = 0;
  return h.RunUntil([&] { return (engine::SizedArt::Pending() == 0 ? ++quiet : quiet = 0) > 3; });
}

// The colour of a pixel of the window as last presented.
SDL_Color WindowPixel(Harness& h, int x, int y) {
  SDL_Surface* s = SDL_GetWindowSurface(h.App().Platform().Window());
  if (!s) return {};
  Uint32 v = 0;
  std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
  SDL_Color c{};
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool Black(SDL_Color c) {
  return c.r == 0 && c.g == 0 && c.b == 0;
}

}  // namespace

TEST(ResizedWindow, TheGameKeepsItsScreenShownWholeBetweenBars) {
  struct Case {
    const char* what;
    int width, height;
    engine::PixelRect box;  // where the 540x960 screen shows
  };
  const Case cases[] = {
      {"wider: bars left and right", 1080, 960, {270, 0, 540, 960}},
      {"taller: bars above and below", 540, 1400, {0, 220, 540, 960}},
      {"larger, the same shape: no bars", 1080, 1920, {0, 0, 1080, 1920}},
      {"smaller and square", 480, 480, {105, 0, 270, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HarnessOptions o;
    o.render = true;
    Harness h(o);
    ASSERT_TRUE(h.Booted()) << h.BootError();
    ASSERT_TRUE(h.RunUntil(
        [] { return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started(); }));
    ASSERT_TRUE(Settle(h));
    const Copies before = Count(h);
    ASSERT_GE(before.upright, 10);

    h.App().Platform().ResizeWindow(c.width, c.height);
    h.RunFrames(3);
    h.App().Platform().Renderer()->Present();
    EXPECT_EQ(h.Engine().MainCamera().ScreenWidth(), 540);
    EXPECT_EQ(h.Engine().MainCamera().ScreenHeight(), 960);
    EXPECT_EQ(h.App().Platform().Renderer()->Placement().box, c.box);
    // Nothing is made again for the new window: every picture is drawn as before (the main
    // screen's sliced pictures stretch their middles, by design, at any window size).
    const Copies after = Count(h);
    EXPECT_EQ(after.upright, before.upright);
    EXPECT_EQ(after.scaled, before.scaled);
    EXPECT_EQ(engine::SizedArt::Pending(), 0);

    // The window shows the frame inside its box and black bars around it.
    const int midY = c.box.y + c.box.h / 2, midX = c.box.x + c.box.w / 2;
    EXPECT_FALSE(Black(WindowPixel(h, midX, midY)));
    if (c.box.x > 0) {
      EXPECT_TRUE(Black(WindowPixel(h, c.box.x / 2, midY)));
      EXPECT_TRUE(Black(WindowPixel(h, c.width - 1 - c.box.x / 2, midY)));
    }
    if (c.box.y > 0) {
      EXPECT_TRUE(Black(WindowPixel(h, midX, c.box.y / 2)));
      EXPECT_TRUE(Black(WindowPixel(h, midX, c.height - 1 - c.box.y / 2)));
    }
    // A screenshot is the game's screen, as before the resize.
    const std::string file = (h.DataDir() / "shot.png").string();
    ASSERT_TRUE(h.App().Platform().Renderer()->SaveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);
  }
}
