#pragma once

// SVG art rasterised again at the sizes it is drawn at (IPictureSizes), so that a sprite scaled by
// its node, or shown on another screen, is still copied pixel for pixel: each size is made on a
// worker through the raster cache (a warm start reads it from disk) and becomes a texture on the
// main thread, in the renderer's own format.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class IRenderer;
class RasterCache;
class SvgSizes;

// What the sizes of one image loader's SVG sprites share: the renderer and the raster cache, and
// the list they are swept in.
class SizedArt : public std::enable_shared_from_this<SizedArt> {
 public:
  SizedArt(IRenderer* renderer, std::shared_ptr<RasterCache> cache);
  ~SizedArt();

  // Sizes of one SVG document, for every sprite made from it (address names it in messages).
  std::shared_ptr<IPictureSizes> For(std::string address, std::string svg);
  // Pictures asked for and not made yet, over every loader: a start waits until there are none,
  // so that its first frame is sharp.
  static int Pending();
  // Sizes not drawn in this many frames are let go.
  static constexpr std::uint64_t kKeepFrames = 600;

 private:
  friend class SvgSizes;
  void Make(const std::shared_ptr<SvgSizes>& sizes, int width, int height);
  void Sweep(std::uint64_t frame);

  IRenderer* renderer_;
  std::shared_ptr<RasterCache> cache_;
  std::vector<std::weak_ptr<SvgSizes>> all_;
  std::uint64_t lastSweep_ = 0;
};

}  // namespace engine
