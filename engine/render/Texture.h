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

// A picture to draw: a region of a texture with its pivot and its size in the world.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  PixelRect rect;             // the region of the texture, in texture pixels
  Vec2 pivot{0.5f, 0.5f};     // the node's origin inside the rect, 0..1 from the bottom left
  float pixelsPerUnit = 100;  // texture pixels per world unit
  Vec2 WorldSize() const { return {float(rect.w) / pixelsPerUnit, float(rect.h) / pixelsPerUnit}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
