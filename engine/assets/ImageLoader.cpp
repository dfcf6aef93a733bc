/*
 * Turns SVG and PNG files into sprites. A load copies what it needs from the loader, has a worker
 * read the file and produce a finished surface (SVG through the raster cache, PNG decoded
 * directly), then makes the texture and the sprite from it. With a renderer, SVG sprites also get
 * a source of other sizes, which shares the loader's raster cache. The world size asked for
 * changes how many pixels an SVG gets, but for a PNG only its pixels per unit.
 */
#include "engine/assets/ImageLoader.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/assets/DataLoaders.h"
#include "engine/assets/Extensions.h"
#include "engine/assets/PictureSizes.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

enum class Kind { Svg, Png };

Kind KindOf(const std::string& address) {
  if (address.ends_with(ext::kSvg)) return Kind::Svg;
  if (address.ends_with(ext::kPng)) return Kind::Png;
  throw AssetError(address + ": not an image (.svg or .png)");
}

// The size to make from the picture's own and the one asked for (0 on an axis: follow the shape).
std::pair<double, double> Resolve(double ownW, double ownH, Vec2 want) {
  // The wanted size and the picture's own must be in one unit. For a picture of 400 x 100, {0, 0}
  // gives 400 x 100, {200, 0} gives 200 x 50 and {0, 50} gives 200 x 50.
  if (want.x <= 0 && want.y <= 0) return {ownW, ownH};
  if (want.y <= 0) return {want.x, want.x * ownH / ownW};
  if (want.x <= 0) return {want.y * ownW / ownH, want.y};
  // Pictures scale evenly; a box of another shape would leave an empty band.
  if (std::abs((double(want.x) / want.y) / (ownW / ownH) - 1) > 0.01)
    throw std::runtime_error(fmt::format(
        "worldSize [{}, {}] does not keep the picture's proportions ({}:{}); give one side and 0",
        want.x, want.y, ownW, ownH));
  return {want.x, want.y};
}

// What a worker hands back to the main thread.
struct Picture {
  SurfacePtr surface;
  float pixelsPerUnit = 0;
  std::vector<std::string> warnings;
  std::string svg;  // the document, which other sizes are made from
};

// Runs on a worker, so it takes all it needs as arguments and returns warnings instead of logging
// them. Other exceptions are rethrown as AssetError with the address in front.
Picture MakePicture(const fs::path& file, const std::string& address, Kind kind, float scale,
                    Vec2 worldSize, RasterCache& cache, std::uint32_t format) {
  try {
    std::string bytes = ReadAssetBytes(file, address);
    Picture p;
    if (kind == Kind::Svg) {
      SvgSize design = ReadSvgDesignSize(bytes);
      auto [w, h] = Resolve(design.width, design.height, worldSize * kSvgUnitsPerWorldUnit);
      PixelSize px = RasterPixels({w, h}, scale);
      p.surface = cache.GetOrMake(
          bytes, px, [&] { return RasteriseSvg(bytes, px); }, format);
      // Of the whole pixels, so that the world width is the design's exactly on every screen.
      p.pixelsPerUnit = float(px.width * kSvgUnitsPerWorldUnit / w);
      p.warnings = SvgReaderWarnings(bytes);
      // Moved last: the size, the rasteriser and the warnings above all read these bytes.
      p.svg = std::move(bytes);
    } else {
      p.surface = DecodePng(bytes);
      auto [w, h] =
          Resolve(p.surface->w / kPngPixelsPerUnit, p.surface->h / kPngPixelsPerUnit, worldSize);
      // The pixels are not resampled: a PNG 200 pixels wide with a worldSize of {4, 0} gets 50
      // pixels per unit.
      p.pixelsPerUnit = float(p.surface->w / w);
      p.surface = InFormat(std::move(p.surface), format);
    }
    return p;
  } catch (const AssetError&) {
    // Passed on unchanged, since ReadAssetBytes has already put the address in the message.
    throw;
  } catch (const std::exception& e) {
    throw AssetError(address + ": " + e.what());
  }
}

}  // namespace

ImageLoader::ImageLoader(ImageLoaderSettings settings)
    : renderer_(settings.renderer),
      cache_(std::make_shared<RasterCache>(std::move(settings.diskCache), settings.memoryBudget)) {
  SetRasterScale(settings.rasterScale);
  // Set exactly when there is a renderer, which is what lets Load use it after testing renderer_
  // alone.
  if (renderer_) sized_ = std::make_shared<SizedArt>(renderer_, cache_);
}

void ImageLoader::SetRasterScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0)
    throw std::invalid_argument(fmt::format("raster scale must be positive, not {}", scale));
  scale_ = scale;
}

Task<SpritePtr> ImageLoader::Load(std::shared_ptr<ImageLoader> self, AssetStore& store,
                                  std::string address, SpriteOptions options) {
  const fs::path file = store.PathOf(address);
  const Kind kind = KindOf(address);
  // Copied before the work starts, so a later SetRasterScale does not change a load under way.
  const float scale = self->scale_;
  const Vec2 worldSize = options.worldSize;
  std::shared_ptr<RasterCache> cache = self->cache_;
  const std::uint32_t format = self->renderer_ ? self->renderer_->TextureFormat() : 0;
  // Built outside the co_await: g++ 12 mishandles capturing temporaries inside one.
  Task<Picture> work = RunOnWorker([file, address, kind, scale, worldSize, cache, format] {
    return MakePicture(file, address, kind, scale, worldSize, *cache, format);
  });
  Picture pic = co_await work;
  for (const auto& w : pic.warnings) Log::Warning(address + ": " + w);
  // The cache is shared, so these may stem from another load; they are logged without this
  // address.
  for (const auto& w : cache->TakeWarnings()) Log::Warning(w);

  auto sprite = std::make_shared<Sprite>();
  sprite->name = options.name.empty() ? address : options.name;
  sprite->rect = {0, 0, pic.surface->w, pic.surface->h};
  sprite->pivot = options.pivot;
  sprite->pixelsPerUnit = pic.pixelsPerUnit;
  if (self->renderer_) {
    sprite->texture = self->renderer_->CreateTexture(pic.surface.get());
    if (!sprite->texture) throw AssetError(address + ": the texture could not be made");
    // The document is filled in for SVG only, so a PNG sprite gets no other sizes.
    if (!pic.svg.empty()) sprite->sizes = self->sized_->For(address, std::move(pic.svg));
  }
  co_return sprite;
}

std::shared_ptr<ImageLoader> RegisterImageLoaders(AssetStore& store, ImageLoaderSettings settings) {
  InitImageCodecs();
  auto loader = std::make_shared<ImageLoader>(std::move(settings));
  store.RegisterLoader<Sprite>(
      [loader](AssetStore& s, const std::string& a) { return ImageLoader::Load(loader, s, a); });
  RegisterAtlasLoader(store, loader);
  return loader;
}

float RasterScaleFor(const Camera& camera) {
  return camera.PixelsPerUnit() / kSvgUnitsPerWorldUnit;
}

Task<void> PreloadSprites(AssetStore& store, std::string_view folder) {
  std::vector<Task<std::shared_ptr<const Sprite>>> loads;
  // Each load is requested before the first is awaited, so they can overlap. The folder is a view
  // and is used only before the first co_await, after which the caller's string may be gone.
  for (const std::string& address : store.List(folder))
    if (address.ends_with(ext::kSvg)) loads.push_back(store.Load<Sprite>(address));
  for (auto& t : loads) co_await t;
}

}  // namespace engine
