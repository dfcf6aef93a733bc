/*
 * Loads an image into an SDL surface it owns and measures colours on it. Shoot saves the
 * renderer's frame and loads it back; ShareIn turns a node's screen rect into a box for Count,
 * which tests each pixel with Near. Reduced and Compare also read their pixels through At. At
 * needs a loaded picture, while Count finds nothing in an empty one, whose size is 0 x 0.
 */
#include "support/Picture.h"

#include "engine/ui/RectTransform.h"
#include "support/Harness.h"
#include "support/Must.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace testing_support {

Picture::Picture(const std::filesystem::path& file) {
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) {
    error_ = IMG_GetError();
    return;
  }
  // Whatever the file's format, the pixels become four bytes in the order R, G, B, A, which the x
  // * 4 offsets in At and Reduced rely on.
  s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s_) error_ = SDL_GetError();
}

Picture::Picture(Picture&& other) noexcept : s_(other.s_), error_(std::move(other.error_)) {
  // The other picture must let go, or both destructors would free the same surface.
  other.s_ = nullptr;
}

Picture::~Picture() {
  if (s_) SDL_FreeSurface(s_);
}

engine::Color Picture::At(int x, int y) const {
  // A position outside the picture reads the nearest edge pixel.
  x = std::clamp(x, 0, Width() - 1);
  y = std::clamp(y, 0, Height() - 1);
  // Rows lie pitch bytes apart, which can be more than width * 4.
  const auto* p = static_cast<const std::uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

int Picture::Count(engine::Vec2 topLeft, engine::Vec2 bottomRight, engine::Color c,
                   int tolerance) const {
  int n = 0;
  // The box is cut to the picture and leaves out its right and bottom ends: corners (10.7, 5) and
  // (20, 8) take x 10 to 19 and y 5 to 7, 30 pixels.
  for (int y = std::max(0, int(topLeft.y)); y < std::min(Height(), int(bottomRight.y)); ++y)
    for (int x = std::max(0, int(topLeft.x)); x < std::min(Width(), int(bottomRight.x)); ++x)
      if (Near(At(x, y), c, tolerance)) ++n;
  return n;
}

Picture Picture::Reduced(int factor) const {
  if (!s_ || factor < 1) return Picture(nullptr);
  // Columns and rows that fill no whole block are dropped: a width of 541 with factor 4 gives 135,
  // and the last column is not read.
  const int w = Width() / factor, h = Height() / factor;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return Picture(nullptr);
  const int n = factor * factor;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const engine::Color c = At(x * factor + dx, y * factor + dy);
          sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        }
      auto* p = static_cast<std::uint8_t*>(out->pixels) + y * out->pitch + x * 4;
      // Adding n / 2 rounds to the nearest value: with factor 2 a sum of 510 gives 512 / 4 = 128,
      // where plain division gives 127.
      for (int k = 0; k < 3; ++k) p[k] = std::uint8_t((sum[k] + n / 2) / n);
      p[3] = 255;
    }
  return Picture(out);
}

bool Picture::Save(const std::filesystem::path& file) const {
  return s_ && IMG_SavePNG(s_, file.string().c_str()) == 0;
}

PictureDifference Compare(const Picture& a, const Picture& b, int threshold) {
  PictureDifference d;
  d.sameSize = a.Ok() && b.Ok() && a.Width() == b.Width() && a.Height() == b.Height();
  // The differences are still 0 here, as for equal pictures, so a caller must look at sameSize
  // first.
  if (!d.sameSize) return d;
  std::int64_t sum = 0, above = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const engine::Color p = a.At(x, y), q = b.At(x, y);
      const int e[3] = {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)};
      // A pixel counts once, by its worst channel: one off by 3, 0 and 12 adds 15 to the sum and
      // is above a threshold of 10, but not above 12.
      const int m = std::max({e[0], e[1], e[2]});
      sum += e[0] + e[1] + e[2];
      above += m > threshold;
      d.largest = std::max(d.largest, m);
    }
  const double pixels = double(a.Width()) * double(a.Height());
  d.meanAbs = double(sum) / (3 * pixels);
  d.shareAbove = double(above) / pixels;
  return d;
}

bool Near(engine::Color a, engine::Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

Picture Shoot(Harness& h, const std::string& name) {
  const std::filesystem::path file = h.DataDir() / name;
  // The constructor that takes a surface is private, so the empty result comes from loading a file
  // that is not there, which also fills Error().
  if (!h.App().Platform().Renderer()->SaveScreenshot(file))
    return Picture(h.DataDir() / "no-such-screenshot.png");
  return Picture(file);
}

float ShareIn(const Picture& pic, engine::Node& node, engine::Color c, int tolerance,
              float margin) {
  const engine::UiRect r = engine::RequireRectTransform(node).ScreenRect();
  // For a 200 x 100 rect a margin of 0.1 takes 20 off left and right and 10 off top and bottom,
  // leaving 160 x 80; a margin of 0.5 leaves no area and gives 0.
  const engine::Vec2 in = r.Size() * margin;
  const engine::Vec2 a = r.min + in, b = r.max - in;
  const float area = (b.x - a.x) * (b.y - a.y);
  // Count works in whole pixels while the area keeps fractions, so a fully covered rect can come
  // out slightly off 1.
  return area <= 0 ? 0 : float(pic.Count(a, b, c, tolerance)) / area;
}

float ShareIn(const Picture& pic, engine::Node& root, const std::string& path, engine::Color c,
              int tolerance, float margin) {
  return ShareIn(pic, Must(root.Find(path), path.c_str()), c, tolerance, margin);
}

}  // namespace testing_support
