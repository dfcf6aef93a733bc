#pragma once

#include <memory>
#include <string>

#include "engine/math/Vec.h"

struct SDL_Texture;

namespace engine {

// A GPU texture. Made and destroyed on the main thread only, through the renderer.
class Texture {
 public:
  Texture(SDL_Texture* raw, int width, int height) : raw_(raw), w_(width), h_(height) {}
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  SDL_Texture* Raw() const { return raw_; }
  int Width() const { return w_; }
  int Height() const { return h_; }

 private:
  SDL_Texture* raw_;
  int w_, h_;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The same picture made again at other pixel sizes (SVG art is rasterised anew), so that a sprite
// drawn at a size other than its texture's is still a plain copy, and sharp.
class IPictureSizes {
 public:
  virtual ~IPictureSizes() = default;
  // The picture's texture at exactly width x height pixels; null while it is being made or when
  // it cannot be. A size asked for in two frames running is made (one frame of a scale animation
  // is not); sizes left undrawn for a while are let go.
  virtual const Texture* At(int width, int height) = 0;
};

// A picture to draw: a region of a texture with its pivot and its size in the world.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  PixelRect rect;             // the region of the texture, in texture pixels
  Vec2 pivot{0.5f, 0.5f};     // the node's origin inside the rect, 0..1 from the bottom left
  float pixelsPerUnit = 100;  // texture pixels per world unit
  std::shared_ptr<IPictureSizes> sizes;  // null: drawn from the texture at every size
  Vec2 WorldSize() const { return {float(rect.w) / pixelsPerUnit, float(rect.h) / pixelsPerUnit}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
