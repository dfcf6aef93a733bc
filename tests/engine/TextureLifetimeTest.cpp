// A texture kept past the renderer that made it (a single instance torn down after the window
// closed) is harmless: the renderer frees it as it goes, and the texture frees nothing after.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Renderer.h"

using engine::SdlRenderer;
using engine::Texture;

TEST(TextureLifetime, TexturesKeptPastTheirRendererAreFreedByItAndFreeNothingAfter) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("textures", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  auto renderer = std::make_unique<SdlRenderer>(window, /*software=*/true);
  ASSERT_TRUE(renderer->Ok()) << renderer->Error();
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(picture, nullptr) << SDL_GetError();

  std::shared_ptr<Texture> kept = renderer->CreateTexture(picture);
  std::shared_ptr<Texture> early = renderer->CreateTexture(picture);
  std::shared_ptr<Texture> late = renderer->CreateTexture(picture);
  SDL_FreeSurface(picture);
  ASSERT_TRUE(kept && early && late);
  ASSERT_NE(kept->Raw(), nullptr);
  SDL_ClearError();
  early.reset();  // one let go while the renderer lives is freed at once
  EXPECT_STREQ(SDL_GetError(), "");

  renderer.reset();
  EXPECT_EQ(kept->Raw(), nullptr) << "its renderer freed it";
  EXPECT_EQ(late->Raw(), nullptr);
  EXPECT_EQ(kept->Width(), 8);
  EXPECT_EQ(kept->Height(), 4);
  SDL_ClearError();
  kept.reset();
  late.reset();
  // SDL names a texture it no longer knows ("Parameter 'texture' is invalid") when asked to
  // destroy one again.
  EXPECT_STREQ(SDL_GetError(), "");

  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
