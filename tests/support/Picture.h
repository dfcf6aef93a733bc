#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"

namespace testing_support {

// A screenshot read back from its PNG, as RGBA pixels a test can look at.
class Picture {
 public:
  // Empty (Ok() false, Error() says why) when the file cannot be read.
  explicit Picture(const std::filesystem::path& file);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool Ok() const { return s_ != nullptr; }
  const std::string& Error() const { return error_; }
  int Width() const { return s_ ? s_->w : 0; }
  int Height() const { return s_ ? s_->h : 0; }
  engine::Color At(int x, int y) const;
  // Pixels within tolerance of a colour inside a screen rectangle.
  int Count(engine::Vec2 topLeft, engine::Vec2 bottomRight, engine::Color c, int tolerance) const;

 private:
  SDL_Surface* s_ = nullptr;
  std::string error_;
};

bool Near(engine::Color a, engine::Color b, int tolerance);

}  // namespace testing_support
