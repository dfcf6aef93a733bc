#include "app/WindowIcon.h"

#include <fmt/format.h>

#include <exception>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace app {

engine::SurfacePtr LoadWindowIcon(const engine::AssetStore& assets, const std::string& address,
                                  int pixels) {
  try {
    const std::string svg = assets.ReadFile(address);
    // Read first: a text that is no SVG at all is refused here rather than drawn as nothing.
    engine::ReadSvgDesignSize(svg);
    return engine::RasteriseSvg(svg, {pixels, pixels});
  } catch (const std::exception& e) {
    engine::Log::Warning(fmt::format("no window icon from {}: {}", address, e.what()));
    return nullptr;
  }
}

}  // namespace app
