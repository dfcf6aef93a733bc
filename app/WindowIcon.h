#pragma once

#include <string>

#include "engine/assets/SvgRaster.h"

namespace engine {
class AssetStore;
}

namespace app {

// The window's icon: the game's emblem, until it has a picture of its own.
inline constexpr const char* kWindowIconAddress = "Art/UI/AdLogo.svg";
inline constexpr int kWindowIconPixels = 128;

// The SVG at the address rasterised into a square icon; null, with a warning, when the file is
// missing or not a picture: the window then keeps the system's icon and the game runs on.
engine::SurfacePtr LoadWindowIcon(const engine::AssetStore& assets, const std::string& address,
                                  int pixels = kWindowIconPixels);

}  // namespace app
