#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// What one frame draws, call by call, kept so that the next frame can be compared with it and
// drawn again from any point. Its buffers are kept from frame to frame: recording a steady frame
// allocates nothing. Textures are compared by their serial, never through the pointer, so a list
// may outlive the textures it names as long as it is not drawn again.
class DrawList {
 public:
  void Reset();
  std::size_t Size() const { return commands_.size(); }
  bool Empty() const { return commands_.empty(); }

  void AddClear(Color c);
  void AddFill(const Vec2 (&corners)[4], Color c);
  void AddGeometry(const Texture* texture, std::span<const Vertex> vertices,
                   std::span<const int> indices);
  void AddClip(std::optional<PixelRect> rect);

  // How many leading calls this list and the other draw alike (looking at `limit` at most).
  std::size_t CommonPrefix(const DrawList& other, std::size_t limit = SIZE_MAX) const;
  bool SameAs(const DrawList& other) const {
    return Size() == other.Size() && CommonPrefix(other) == Size();
  }
  // Its first call clears the screen to an opaque colour: a picture of a prefix has no holes.
  bool StartsOpaque() const;
  // The clip in effect when call `i` is made (nullopt: none).
  std::optional<PixelRect> ClipBefore(std::size_t i) const;
  // Issues calls [from, to) to the renderer.
  void Draw(IRenderer& r, std::size_t from, std::size_t to) const;
  // Becomes a copy of the other, reusing its own buffers.
  void CopyFrom(const DrawList& other);
  // Trades contents (and buffers) with the other.
  void Swap(DrawList& other);

 private:
  enum class Kind : std::uint8_t { Clear, Fill, Geometry, Clip };
  struct Command {
    Kind kind = Kind::Clear;
    bool hasClip = false;              // Clip: a rectangle, or none
    Color color;                       // Clear, Fill
    PixelRect clip;                    // Clip
    Vec2 corners[4];                   // Fill
    const Texture* texture = nullptr;  // Geometry; null: plain colour
    std::uint64_t serial = 0;          // the texture's
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  bool Same(const Command& a, const DrawList& other, const Command& b) const;

  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

// A renderer that records what is drawn through it into a DrawList instead of drawing; textures
// and everything else it asks of the renderer it stands in front of.
class DrawListRecorder final : public IRenderer {
 public:
  DrawListRecorder(IRenderer& real, DrawList& list) : real_(real), list_(list) {}
  IRenderer& Real() const { return real_; }

  int Width() const override { return real_.Width(); }
  int Height() const override { return real_.Height(); }
  void Clear(Color c) override { list_.AddClear(c); }
  void FillQuad(const Vec2 (&corners)[4], Color c) override { list_.AddFill(corners, c); }
  void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                    std::span<const int> indices) override {
    list_.AddGeometry(texture, vertices, indices);
  }
  std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface) override {
    return real_.CreateTexture(surface);
  }
  const IRenderer& TextureOwner() const override { return real_.TextureOwner(); }
  std::uint32_t TextureFormat() const override { return real_.TextureFormat(); }
  void SetClip(std::optional<PixelRect> rect) override { list_.AddClip(rect); }
  void Present() override {}
  bool SaveScreenshot(const std::filesystem::path& file) override {
    return real_.SaveScreenshot(file);
  }

 private:
  IRenderer& real_;
  DrawList& list_;
};

}  // namespace engine
