// A sprite mirrored at its own size is copied from a mirrored picture rather than drawn as
// triangles: every pixel must still be the mirror image of the picture, part regions included.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int kScreen = 64;

Uint32 Texel(int x, int y) {
  return 0xff000000u | Uint32(9 * x) << 16 | Uint32(200 - 7 * y) << 8 | Uint32(3 * x * y & 0xff);
}

TEST(MirroredCopy, IsTheMirrorImageOfThePictureOrItsRegion) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("mirror", 0, 0, kScreen, kScreen, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  {
    SdlRenderer r(window, /*software=*/true);
    ASSERT_TRUE(r.Ok()) << r.Error();
    constexpr int kW = 20, kH = 16;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = Texel(x, y);
    Sprite sprite;
    sprite.texture = r.CreateTexture(s);
    SDL_FreeSurface(s);
    sprite.rect = {4, 2, 12, 10};  // a region, so that mirroring must move the source too

    struct Case {
      bool flipX, flipY;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
      SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
      for (int frame = 0; frame < 2; ++frame) {  // made the first time, kept the second
        r.BeginFrame();
        r.Clear(Color{0, 0, 0, 255});
        const float x0 = 10, y0 = 20, w = float(sprite.rect.w), h = float(sprite.rect.h);
        const Vec2 corners[4] = {{x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}, {x0, y0}};
        DrawSpriteQuad(r, sprite, corners, Color{}, c.flipX, c.flipY);
        std::vector<Uint32> px(kScreen * kScreen);
        SDL_RenderReadPixels(r.Raw(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kScreen * 4);
        int wrong = 0;
        for (int y = 0; y < sprite.rect.h; ++y)
          for (int x = 0; x < sprite.rect.w; ++x) {
            const int sx = sprite.rect.x + (c.flipX ? sprite.rect.w - 1 - x : x);
            const int sy = sprite.rect.y + (c.flipY ? sprite.rect.h - 1 - y : y);
            wrong += px[std::size_t((20 + y) * kScreen + 10 + x)] != Texel(sx, sy);
          }
        EXPECT_EQ(wrong, 0) << "frame " << frame;
        EXPECT_EQ(px[std::size_t(19 * kScreen + 10)], 0xff000000u) << "nothing drawn above it";
      }
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
