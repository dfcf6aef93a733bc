#pragma once

// Reads drawn quads as what the software renderer can do fast: a quad whose sides run along the
// screen's axes is a rectangle fill, or, textured and of its texture's own size, a plain copy of a
// texture region (a blit). Everything else stays triangles.

#include <optional>
#include <span>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex;

// A textured quad as a copy of a texture region onto a screen rectangle.
struct UprightCopy {
  PixelRect source;  // texture pixels
  PixelRect target;  // screen pixels
  bool flipX = false, flipY = false;
  // The target's size differs from the source's by more than half a pixel: a scaled copy.
  bool scaled = false;
  Color tint;
};

// Four corners in any order round the quad, two triangles over them (indices into the corners).
// Nullopt when the quad is rotated or skewed, its colours differ or its texture coordinates do
// not follow the axes.
std::optional<UprightCopy> AsUprightCopy(std::span<const Vertex> corners,
                                         std::span<const int> indices, int textureWidth,
                                         int textureHeight);

// The screen pixels an upright quad covers, or nullopt for any other shape.
std::optional<PixelRect> AsUprightRect(std::span<const Vec2> corners);

// Whether a quad's smallest box misses the screen (0, 0)..(width, height): nothing of it shows.
bool OffScreen(std::span<const Vec2> corners, int width, int height);

}  // namespace engine
