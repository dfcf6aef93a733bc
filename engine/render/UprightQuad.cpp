#include "engine/render/UprightQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Corners closer than this (in pixels or texels) count as one line: transforms leave float noise.
constexpr float kSame = 1e-3f;

struct Box {
  float minX, minY, maxX, maxY;
};

template <class PositionOf>
std::optional<Box> UprightBox(std::size_t n, PositionOf at) {
  if (n != 4) return std::nullopt;
  Box b{at(0).x, at(0).y, at(0).x, at(0).y};
  for (std::size_t i = 1; i < 4; ++i) {
    b.minX = std::min(b.minX, at(i).x), b.maxX = std::max(b.maxX, at(i).x);
    b.minY = std::min(b.minY, at(i).y), b.maxY = std::max(b.maxY, at(i).y);
  }
  // Each corner on one vertical and one horizontal side, and the four corners all different.
  int seen = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec2 p = at(i);
    const bool left = std::abs(p.x - b.minX) <= kSame, right = std::abs(p.x - b.maxX) <= kSame;
    const bool top = std::abs(p.y - b.minY) <= kSame, bottom = std::abs(p.y - b.maxY) <= kSame;
    if (left == right || top == bottom) return std::nullopt;
    seen |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
  }
  if (seen != 0b1111) return std::nullopt;
  return b;
}

// Two triangles that together cover the four corners.
bool CoversQuad(std::span<const int> indices) {
  if (indices.size() != 6) return false;
  int count[4] = {0, 0, 0, 0};
  for (int i : indices) {
    if (i < 0 || i > 3) return false;
    ++count[i];
  }
  // The shared diagonal's ends appear twice, the other two corners once.
  int twice = 0, once = 0;
  for (int c : count) twice += c == 2, once += c == 1;
  if (twice != 2 || once != 2) return false;
  for (int t = 0; t < 2; ++t) {
    const int* tri = indices.data() + 3 * t;
    if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) return false;
  }
  return true;
}

int Round(float v) {
  return int(std::lround(v));
}

// A span of the screen from lo to hi, of the source's length when it is within half a pixel.
void Place(float lo, float hi, int sourceLength, int& start, int& length, bool& scaled) {
  start = Round(lo);
  if (std::abs((hi - lo) - float(sourceLength)) <= 0.5f + kSame) {
    length = sourceLength;
  } else {
    length = Round(hi) - start;
    scaled = true;
  }
}

}  // namespace

std::optional<UprightCopy> AsUprightCopy(std::span<const Vertex> v, std::span<const int> indices,
                                         int tw, int th) {
  if (tw <= 0 || th <= 0 || !CoversQuad(indices)) return std::nullopt;
  auto box = UprightBox(v.size(), [&](std::size_t i) { return v[i].position; });
  if (!box) return std::nullopt;
  UprightCopy c;
  c.tint = v[0].color;
  float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
  bool haveLeft = false, haveRight = false, haveTop = false, haveBottom = false;
  for (const Vertex& p : v) {
    if (!(p.color == c.tint)) return std::nullopt;
    const bool left = std::abs(p.position.x - box->minX) <= kSame;
    const bool top = std::abs(p.position.y - box->minY) <= kSame;
    // The texture coordinate along x may depend on x alone, and along y on y alone.
    float& u = left ? uLeft : uRight;
    bool& haveU = left ? haveLeft : haveRight;
    if (haveU && std::abs(u - p.uv.x) * float(tw) > kSame) return std::nullopt;
    u = p.uv.x, haveU = true;
    float& w = top ? vTop : vBottom;
    bool& haveV = top ? haveTop : haveBottom;
    if (haveV && std::abs(w - p.uv.y) * float(th) > kSame) return std::nullopt;
    w = p.uv.y, haveV = true;
  }
  c.flipX = uLeft > uRight;
  c.flipY = vTop > vBottom;
  const float u0 = std::min(uLeft, uRight) * float(tw), u1 = std::max(uLeft, uRight) * float(tw);
  const float v0 = std::min(vTop, vBottom) * float(th), v1 = std::max(vTop, vBottom) * float(th);
  c.source = {Round(u0), Round(v0), Round(u1) - Round(u0), Round(v1) - Round(v0)};
  if (c.source.w <= 0 || c.source.h <= 0) return std::nullopt;
  Place(box->minX, box->maxX, c.source.w, c.target.x, c.target.w, c.scaled);
  Place(box->minY, box->maxY, c.source.h, c.target.y, c.target.h, c.scaled);
  return c;
}

std::optional<PixelRect> AsUprightRect(std::span<const Vec2> corners) {
  auto box = UprightBox(corners.size(), [&](std::size_t i) { return corners[i]; });
  if (!box) return std::nullopt;
  const int x = Round(box->minX), y = Round(box->minY);
  return PixelRect{x, y, Round(box->maxX) - x, Round(box->maxY) - y};
}

bool OffScreen(std::span<const Vec2> corners, int width, int height) {
  if (corners.empty()) return true;
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return maxX <= 0 || maxY <= 0 || minX >= float(width) || minY >= float(height);
}

}  // namespace engine
