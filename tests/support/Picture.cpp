#include "support/Picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace testing_support {

Picture::Picture(const std::filesystem::path& file) {
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) {
    error_ = IMG_GetError();
    return;
  }
  s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s_) error_ = SDL_GetError();
}

Picture::~Picture() {
  if (s_) SDL_FreeSurface(s_);
}

engine::Color Picture::At(int x, int y) const {
  x = std::clamp(x, 0, Width() - 1);
  y = std::clamp(y, 0, Height() - 1);
  const auto* p = static_cast<const std::uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

int Picture::Count(engine::Vec2 topLeft, engine::Vec2 bottomRight, engine::Color c,
                   int tolerance) const {
  int n = 0;
  for (int y = std::max(0, int(topLeft.y)); y < std::min(Height(), int(bottomRight.y)); ++y)
    for (int x = std::max(0, int(topLeft.x)); x < std::min(Width(), int(bottomRight.x)); ++x)
      if (Near(At(x, y), c, tolerance)) ++n;
  return n;
}

bool Near(engine::Color a, engine::Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace testing_support
