#pragma once

// What a frame draws, read from the scene through the renderer interface, and the same list drawn
// again as plain SDL calls: the figure a frame could cost if the engine added nothing.

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace bench {

struct DrawOp {
  enum class Kind { Clear, Fill, Copy, Geometry, Clip } kind = Kind::Clear;
  engine::Color color;                    // Clear, Fill; the tint of a Copy
  SDL_Texture* texture = nullptr;         // Copy, Geometry (null: plain colour)
  engine::PixelRect source, target;       // Copy: texture pixels onto screen pixels; Fill: target
  bool flipX = false, flipY = false;      // Copy
  std::optional<engine::PixelRect> clip;  // Clip
  std::vector<SDL_Vertex> vertices;       // Geometry: what is no upright quad
  std::vector<int> indices;
};

// Records every draw call of a frame instead of drawing it; textures are made by the real
// renderer, whose size it reports. Each upright quad, also those inside a batch of triangles (a
// line of text), becomes a fill or a copy of its texture rectangle onto its screen rectangle, as
// someone drawing it by hand with SDL would; anything else stays triangles.
class DrawListRecorder final : public engine::IRenderer {
 public:
  explicit DrawListRecorder(engine::SdlRenderer& real) : real_(real) {}
  std::vector<DrawOp>& Ops() { return ops_; }

  int Width() const override { return real_.Width(); }
  int Height() const override { return real_.Height(); }
  void Clear(engine::Color c) override;
  void FillQuad(const engine::Vec2 (&corners)[4], engine::Color c) override;
  void DrawGeometry(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                    std::span<const int> indices) override;
  std::shared_ptr<engine::Texture> CreateTexture(SDL_Surface* surface) override {
    return real_.CreateTexture(surface);
  }
  std::uint32_t TextureFormat() const override { return real_.TextureFormat(); }
  const engine::IRenderer& TextureOwner() const override { return real_; }
  void SetClip(std::optional<engine::PixelRect> rect) override;
  void Present() override {}
  bool SaveScreenshot(const std::filesystem::path& file) override {
    return real_.SaveScreenshot(file);
  }

 private:
  engine::SdlRenderer& real_;
  std::vector<DrawOp> ops_;
};

// Draws the list (from op `from` on) with SDL calls alone (no present).
void DrawRaw(SDL_Renderer* r, const std::vector<DrawOp>& ops, std::size_t from = 0);

// How many leading ops two lists share: what did not change between their frames.
std::size_t CommonOps(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b);

// The cached-layers limit: a program drawing the same picture by hand with the layers that do
// not change composited once into an opaque picture of the screen, copied each frame, and the
// rest of the list drawn over it. Made again whenever one of those layers changes.
class KeptLayers {
 public:
  KeptLayers(SDL_Renderer* r, int width, int height);
  ~KeptLayers();
  KeptLayers(const KeptLayers&) = delete;
  KeptLayers& operator=(const KeptLayers&) = delete;
  // Keeps ops [0, still) of the list (0: nothing).
  void Make(const std::vector<DrawOp>& ops, std::size_t still);
  // Draws a frame's list: the kept picture and the rest when its leading ops are those kept,
  // else every op (and keeps them again). True when the kept picture served.
  bool Draw(const std::vector<DrawOp>& ops);
  std::size_t Still() const { return still_; }

 private:
  SDL_Renderer* r_;
  SDL_Texture* picture_ = nullptr;
  std::vector<DrawOp> kept_;
  std::size_t still_ = 0;
};

}  // namespace bench
