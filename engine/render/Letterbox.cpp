/*
 * Fits a screen, centred and in proportion, into an output window and maps output points back to
 * screen coordinates.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int width, int height, int outputWidth, int outputHeight) {
  Letterbox l;
  l.width = std::max(width, 1);
  l.height = std::max(height, 1);
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  // The smaller ratio lets both sides fit: 540x960 in 1920x1080 scales by 1.125, giving a 608x1080
  // box at x = 656.
  const double scale = std::min(double(outputWidth) / l.width, double(outputHeight) / l.height);
  // The side that fills the window keeps its exact pixel count: no hairline bar from rounding.
  l.box.w = std::clamp(int(std::lround(l.width * scale)), 1, outputWidth);
  l.box.h = std::clamp(int(std::lround(l.height * scale)), 1, outputHeight);
  l.box.x = (outputWidth - l.box.w) / 2;
  l.box.y = (outputHeight - l.box.h) / 2;
  return l;
}

// A point in the bars lands on the nearest screen edge; x may equal `width` itself.
Vec2 Letterbox::ToScreenClamped(Vec2 output) const {
  const Vec2 local{(output.x - float(box.x)) * float(width) / float(box.w),
                   (output.y - float(box.y)) * float(height) / float(box.h)};
  return {std::clamp(local.x, 0.f, float(width)), std::clamp(local.y, 0.f, float(height))};
}

std::optional<Vec2> Letterbox::ToScreen(Vec2 output) const {
  // Right and bottom edges are exclusive: x = box.x + box.w is already outside.
  if (output.x < float(box.x) || output.y < float(box.y) || output.x >= float(box.x + box.w) ||
      output.y >= float(box.y + box.h))
    return std::nullopt;
  return ToScreenClamped(output);
}

}  // namespace engine
