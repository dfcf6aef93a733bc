#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace testing_support {

// Remembers what would be drawn, without drawing, for checks of what was drawn and in which order.
// Geometry and quads are kept whole; `calls` lists every draw and clip change in order, one short
// line each: a quad as its colour "rrggbb", "geometry", "clip x,y,w,h" or "clip off".
class RecordingRenderer : public engine::IRenderer {
 public:
  struct Draw {
    const engine::Texture* texture;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
  };
  struct Quad {
    engine::Vec2 corners[4];
    engine::Color color;
  };

  std::vector<Draw> draws;
  std::vector<Quad> quads;
  std::vector<std::optional<engine::PixelRect>> clips;
  std::vector<std::string> calls;
  // Textures are objects with no GPU side, the surface's size; counted even when refused.
  int created = 0;
  bool failTextures = false;  // as a renderer with no video behind it

  int width = 540, height = 960;  // the screen it stands for

  int Width() const override { return width; }
  int Height() const override { return height; }
  void Clear(engine::Color) override {}
  void FillQuad(const engine::Vec2 (&corners)[4], engine::Color c) override;
  void DrawGeometry(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                    std::span<const int> indices) override;
  std::shared_ptr<engine::Texture> CreateTexture(SDL_Surface* surface) override;
  void SetClip(std::optional<engine::PixelRect> rect) override;
  void Present() override {}
  bool SaveScreenshot(const std::filesystem::path&) override { return false; }
};

}  // namespace testing_support
