// Rasterises the game's emblem into the square PNG icons a desktop's menus use, at build time,
// with the same SVG reader the game draws with, so the icons always match the window's.
//
//   hamster-laps-make-icon EMBLEM.svg PIXELS OUT.png
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/SvgRaster.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: hamster-laps-make-icon EMBLEM.svg PIXELS OUT.png\n", stderr);
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("cannot read {}", argv[1]));
    std::ostringstream svg;
    svg << in.rdbuf();
    const int pixels = std::stoi(argv[2]);
    if (pixels < 16 || pixels > 1024)
      throw std::runtime_error(fmt::format("an icon of {} pixels: expected 16 to 1024", pixels));
    engine::SurfacePtr icon = engine::RasteriseSvg(svg.str(), {pixels, pixels});
    if (IMG_SavePNG(icon.get(), argv[3]) != 0)
      throw std::runtime_error(fmt::format("cannot write {}: {}", argv[3], IMG_GetError()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hamster-laps-make-icon: %s\n", e.what());
    return 1;
  }
  return 0;
}
