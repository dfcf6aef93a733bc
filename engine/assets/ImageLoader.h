#pragma once

// Sprites by address: "Folder/Name.svg" or "Folder/Name.png". The file is read, decoded or
// rasterised on a worker; the texture is made on the main thread afterwards. Without a renderer
// (headless tests, tools) sprites load with their sizes and pivots and no texture.
//
// An SVG is rasterised at its design size (user units) x the raster scale (screen pixels per SVG
// unit), to the nearest pixel, and gets pixelsPerUnit = its pixel width / (design width / 100)
// (about kSvgUnitsPerWorldUnit x scale), so its world width is the design width / 100 at every
// scale, and it is sharp at the size the camera shows it. Drawn at another
// size (a scaled node, a UI rect, a new screen), it is rasterised again at that size
// (engine/assets/PictureSizes.h). Pictures come in the renderer's texture format.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/assets/RasterCache.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class IRenderer;
class SizedArt;

struct ImageLoaderSettings {
  IRenderer* renderer = nullptr;    // textures are made through it; null: no textures
  float rasterScale = 1.f;          // screen pixels per SVG unit
  std::filesystem::path diskCache;  // folder for rasterised pictures; empty: none on disk
  std::size_t memoryBudget = RasterCache::kDefaultMemoryBudget;  // bytes of pictures in memory
};

// How one sprite is made beyond the defaults (atlas entries use these).
struct SpriteOptions {
  std::string name;        // empty: the address
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left
  Vec2 worldSize{0, 0};    // 0 on both axes: the picture's own; 0 on one: follows the shape
};

class ImageLoader {
 public:
  explicit ImageLoader(ImageLoaderSettings settings);

  // Loads started afterwards use the new scale; sprites already in the store keep theirs (clear
  // the store to remake them). Throws std::invalid_argument unless finite and positive.
  void SetRasterScale(float scale);
  float RasterScale() const { return scale_; }
  IRenderer* Renderer() const { return renderer_; }
  RasterCache& Cache() { return *cache_; }
  std::shared_ptr<RasterCache> SharedCache() const { return cache_; }

  // One sprite, bypassing the store's cache (the store's loader calls this with no options).
  static Task<SpritePtr> Load(std::shared_ptr<ImageLoader> self, AssetStore& store,
                              std::string address, SpriteOptions options = {});

 private:
  IRenderer* renderer_;
  float scale_ = 1.f;
  std::shared_ptr<RasterCache> cache_;  // shared with the workers, which may outlive a load
  std::shared_ptr<SizedArt> sized_;     // other sizes of SVG sprites; null without a renderer
};

// Registers Load<Sprite> and Load<SpriteAtlas> with the store. The returned loader is where the
// game sets the raster scale and reads the cache's figures; the store's loaders keep it alive.
std::shared_ptr<ImageLoader> RegisterImageLoaders(AssetStore& store, ImageLoaderSettings settings);

// The raster scale at which art is sharp through this camera.
float RasterScaleFor(const Camera& camera);

// Loads every SVG below a folder, so that a screen's first frame has all of its art.
Task<void> PreloadSprites(AssetStore& store, std::string_view folder);

}  // namespace engine
