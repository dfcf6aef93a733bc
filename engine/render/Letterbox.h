#pragma once

#include <optional>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

// Where the game's screen, a fixed size in pixels, shows in a window of any other size: scaled to
// fit whole, never stretched, and centred, with bars on the two sides it does not fill.
struct Letterbox {
  int width = 0, height = 0;  // the game's screen
  PixelRect box;              // where it shows, in the window's drawable pixels

  static Letterbox Fit(int width, int height, int outputWidth, int outputHeight);

  // A point in the window's drawable pixels as a position on the game's screen; nullopt on a bar.
  std::optional<Vec2> ToScreen(Vec2 output) const;
  // The same, a point on a bar moved to the nearest edge of the screen.
  Vec2 ToScreenClamped(Vec2 output) const;
};

}  // namespace engine
