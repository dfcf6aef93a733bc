#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

struct SDL_Texture;

namespace engine {

class TextureBook;

// A GPU texture. Made and destroyed on the main thread only, through the renderer. A holder may
// keep one past its renderer (a single instance torn down after the window has closed): SDL frees
// a renderer's textures with it, so the renderer frees its own first, and a texture left over is
// empty (Raw() is null) and frees nothing.
class Texture {
 public:
  // A texture no renderer keeps (stand-ins for drawing nothing): it never frees `raw`.
  Texture(SDL_Texture* raw, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  SDL_Texture* Raw() const { return raw_; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  // Unique for the program's life: a texture made where a freed one was is another picture, so
  // a frame that draws it has changed (FrameComposer compares frames by it).
  std::uint64_t Serial() const { return serial_; }

 private:
  friend class TextureBook;
  SDL_Texture* raw_;
  int w_, h_;
  std::uint64_t serial_;
  TextureBook* book_ = nullptr;  // the renderer's, while it lives
  std::size_t slot_ = 0;         // where the book lists this texture
};

// The textures one renderer has made and not yet freed. The renderer frees them all before it
// destroys itself, so no texture is ever freed after its renderer, whatever order the holders
// of textures are torn down in.
class TextureBook {
 public:
  TextureBook() = default;
  ~TextureBook() { FreeAll(); }
  TextureBook(const TextureBook&) = delete;
  TextureBook& operator=(const TextureBook&) = delete;

  // A texture owning raw: freed when the last holder lets it go, or by FreeAll if that is first.
  std::shared_ptr<Texture> Adopt(SDL_Texture* raw, int width, int height);
  // Frees every texture still held; each stays, empty. Call while the renderer still exists.
  void FreeAll();

 private:
  friend class Texture;
  void Forget(Texture& texture);

  std::vector<Texture*> live_;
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
