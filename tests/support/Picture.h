#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"

namespace engine {
class Node;
}

namespace testing_support {

class Harness;

// A screenshot read back from its PNG, as RGBA pixels a test can look at.
class Picture {
 public:
  // Empty (Ok() false, Error() says why) when the file cannot be read.
  explicit Picture(const std::filesystem::path& file);
  Picture(Picture&& other) noexcept;
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  Picture& operator=(Picture&&) = delete;

  bool Ok() const { return s_ != nullptr; }
  const std::string& Error() const { return error_; }
  int Width() const { return s_ ? s_->w : 0; }
  int Height() const { return s_ ? s_->h : 0; }
  engine::Color At(int x, int y) const;
  // Pixels within tolerance of a colour inside a screen rectangle.
  int Count(engine::Vec2 topLeft, engine::Vec2 bottomRight, engine::Color c, int tolerance) const;

  // The picture with each square of factor x factor pixels averaged into one (opaque): what a
  // look comparison reads, blind to how single edge pixels are smoothed.
  Picture Reduced(int factor) const;
  bool Save(const std::filesystem::path& file) const;

 private:
  explicit Picture(SDL_Surface* adopted) : s_(adopted) {}
  SDL_Surface* s_ = nullptr;
  std::string error_;
};

bool Near(engine::Color a, engine::Color b, int tolerance);

// The frame last drawn, written as a PNG into the game's data folder under that name and read
// back; empty (Ok() false) when either failed.
Picture Shoot(Harness& h, const std::string& name);

// The share of a UI node's drawn rect (shrunk on each side by margin, a fraction of its size) in
// the colour: whether the part a test looks for is drawn where its node lays it out.
float ShareIn(const Picture& pic, engine::Node& node, engine::Color c, int tolerance,
              float margin = 0.1f);
// The same for the node at path below root; a path that finds nothing ends the test.
float ShareIn(const Picture& pic, engine::Node& root, const std::string& path, engine::Color c,
              int tolerance, float margin = 0.1f);

// How far two pictures of one size lie apart, channel by channel (alpha aside).
struct PictureDifference {
  double meanAbs = 0;     // mean absolute difference over every channel, 0..255
  double shareAbove = 0;  // share of pixels with a channel off by more than the threshold
  int largest = 0;        // the largest channel difference
  bool sameSize = false;
};
PictureDifference Compare(const Picture& a, const Picture& b, int threshold);

}  // namespace testing_support
