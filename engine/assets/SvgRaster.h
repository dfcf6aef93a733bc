#pragma once

// Pictures made off the main thread: SVG text rasterised by SDL2_image (nanosvg inside) and PNG
// bytes decoded, both into RGBA32 surfaces. Safe on worker threads: no video state is touched.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine {

// Art is drawn at 100 SVG units per world unit: a 160-unit-wide hamster is 1.6 world units wide.
inline constexpr float kSvgUnitsPerWorldUnit = 100.f;
// A PNG's pixels per world unit unless an atlas says otherwise.
inline constexpr float kPngPixelsPerUnit = 100.f;
// The longest side of a picture we make; phones refuse larger textures.
inline constexpr int kMaxPicturePixels = 8192;

// Loads SDL2_image's codecs once; safe from any thread. The decoders below call it themselves.
void InitImageCodecs();

// Owns a surface; freed with SDL_FreeSurface by whichever thread drops it last.
using SurfacePtr = std::shared_ptr<SDL_Surface>;
SurfacePtr AdoptSurface(SDL_Surface* surface);

struct SvgSize {
  double width = 0, height = 0;
};

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The design size in SVG user units: the root's width and height (px or absolute units, at the
// reader's 96 dpi), each falling back to the viewBox. Throws std::runtime_error when the document
// has no <svg> root or no positive size.
SvgSize ReadSvgDesignSize(std::string_view svg);

// Pixels for a size in SVG units at a raster scale (pixels per unit): the nearest, at least 1.
PixelSize RasterPixels(SvgSize units, double rasterScale);

// Rasterises to exactly this many pixels, the drawing scaled evenly to fit from the top left.
// Throws on failure.
SurfacePtr RasteriseSvg(std::string_view svg, PixelSize size);

// The surface in another pixel format (an SDL_PixelFormatEnum; 0 or its own: itself). Throws on
// failure.
SurfacePtr InFormat(SurfacePtr surface, std::uint32_t format);

// Decodes PNG bytes into RGBA32. Throws on failure.
SurfacePtr DecodePng(std::string_view bytes);

// What the SVG reader will silently draw wrong in this document, one line each.
std::vector<std::string> SvgReaderWarnings(std::string_view svg);

}  // namespace engine
