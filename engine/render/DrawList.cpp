/*
 * Records a frame's draw calls as commands, and compares, replays or exchanges such recordings.
 * Each Add method appends one command in call order; geometry goes into two shared arrays, of
 * which the command keeps only its ranges. CommonPrefix walks two lists with Same to find where
 * they part, and Draw can then replay from such a point, once the caller has set the clip that
 * ClipBefore reports.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

void DrawList::Reset() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::AddClear(Color c) {
  Command& k = commands_.emplace_back();
  k.kind = Kind::Clear;
  k.color = c;
}

void DrawList::AddFill(const Vec2 (&corners)[4], Color c) {
  Command& k = commands_.emplace_back();
  k.kind = Kind::Fill;
  k.color = c;
  std::copy(std::begin(corners), std::end(corners), k.corners);
}

void DrawList::AddGeometry(const Texture* texture, std::span<const Vertex> vertices,
                           std::span<const int> indices) {
  Command& k = commands_.emplace_back();
  k.kind = Kind::Geometry;
  k.texture = texture;
  k.serial = texture ? texture->Serial() : 0;
  // Both offsets are taken before the inserts below, so they point at where this call's data will
  // begin. Indices are stored as given, counting from the call's own first vertex: a second quad
  // gets firstVertex 4 and firstIndex 6 while its indices still run from 0 to 3.
  k.firstVertex = std::uint32_t(vertices_.size());
  k.vertexCount = std::uint32_t(vertices.size());
  k.firstIndex = std::uint32_t(indices_.size());
  k.indexCount = std::uint32_t(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void DrawList::AddClip(std::optional<PixelRect> rect) {
  Command& k = commands_.emplace_back();
  k.kind = Kind::Clip;
  k.hasClip = rect.has_value();
  if (rect) k.clip = *rect;
}

bool DrawList::Same(const Command& a, const DrawList& other, const Command& b) const {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::Clear:
      return a.color == b.color;
    case Kind::Fill:
      // Bit for bit: a corner that moved by any amount may cover other pixels.
      return a.color == b.color && std::memcmp(a.corners, b.corners, sizeof a.corners) == 0;
    case Kind::Clip:
      return a.hasClip == b.hasClip && (!a.hasClip || a.clip == b.clip);
    case Kind::Geometry:
      // The counts are compared before the memcmps, which use this command's counts for both lists
      // and could otherwise read past the other's run.
      return a.serial == b.serial && a.vertexCount == b.vertexCount &&
             a.indexCount == b.indexCount &&
             std::memcmp(vertices_.data() + a.firstVertex, other.vertices_.data() + b.firstVertex,
                         a.vertexCount * sizeof(Vertex)) == 0 &&
             std::memcmp(indices_.data() + a.firstIndex, other.indices_.data() + b.firstIndex,
                         a.indexCount * sizeof(int)) == 0;
  }
  return false;
}

// Stops at the first difference: calls after it do not count, even where they match again.
std::size_t DrawList::CommonPrefix(const DrawList& other, std::size_t limit) const {
  const std::size_t n = std::min({Size(), other.Size(), limit});
  std::size_t i = 0;
  while (i < n && Same(commands_[i], other, other.commands_[i])) ++i;
  return i;
}

bool DrawList::StartsOpaque() const {
  return !commands_.empty() && commands_[0].kind == Kind::Clear && commands_[0].color.a == 255;
}

std::optional<PixelRect> DrawList::ClipBefore(std::size_t i) const {
  // The test comes before the decrement, so i = 3 looks at 2, 1 and 0: call i itself is left out,
  // and i = 0 finds no clip. The latest Clip decides, even one that removed the clip.
  for (std::size_t k = std::min(i, Size()); k-- > 0;)
    if (commands_[k].kind == Kind::Clip)
      return commands_[k].hasClip ? std::optional<PixelRect>(commands_[k].clip) : std::nullopt;
  return std::nullopt;
}

void DrawList::Draw(IRenderer& r, std::size_t from, std::size_t to) const {
  // Only the end is clamped; a start at or past it draws nothing.
  to = std::min(to, Size());
  for (std::size_t i = from; i < to; ++i) {
    const Command& k = commands_[i];
    switch (k.kind) {
      case Kind::Clear:
        r.Clear(k.color);
        break;
      case Kind::Fill:
        r.FillQuad(k.corners, k.color);
        break;
      case Kind::Clip:
        r.SetClip(k.hasClip ? std::optional<PixelRect>(k.clip) : std::nullopt);
        break;
      case Kind::Geometry:
        r.DrawGeometry(k.texture, {vertices_.data() + k.firstVertex, k.vertexCount},
                       {indices_.data() + k.firstIndex, k.indexCount});
        break;
    }
  }
}

void DrawList::CopyFrom(const DrawList& other) {
  // Assignment keeps a vector's buffer when it is large enough.
  commands_ = other.commands_;
  vertices_ = other.vertices_;
  indices_ = other.indices_;
}

void DrawList::Swap(DrawList& other) {
  commands_.swap(other.commands_);
  vertices_.swap(other.vertices_);
  indices_.swap(other.indices_);
}

}  // namespace engine
