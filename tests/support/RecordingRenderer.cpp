/*
 * Stands in for a renderer by noting each request instead of drawing. Quads, geometry and clips go
 * into lists of their own, and also into one shared list of calls that keeps their order across
 * kinds.
 */
#include "support/RecordingRenderer.h"

#include <SDL.h>

#include <cstdio>

namespace testing_support {

void RecordingRenderer::FillQuad(const engine::Vec2 (&corners)[4], engine::Color c) {
  // The full colour is kept here; the text below leaves alpha out.
  quads.push_back({{corners[0], corners[1], corners[2], corners[3]}, c});
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", c.r, c.g, c.b);
  calls.push_back(buf);
}

void RecordingRenderer::DrawGeometry(const engine::Texture* texture,
                                     std::span<const engine::Vertex> vertices,
                                     std::span<const int> indices) {
  // Copied, since the spans only borrow the caller's memory.
  draws.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
  calls.push_back("geometry");
}

std::shared_ptr<engine::Texture> RecordingRenderer::CreateTexture(SDL_Surface* surface) {
  // Counted before the failure check, so refused requests count too.
  ++created;
  if (failTextures) return nullptr;
  return std::make_shared<engine::Texture>(nullptr, surface->w, surface->h);
}

void RecordingRenderer::SetClip(std::optional<engine::PixelRect> rect) {
  clips.push_back(rect);
  calls.push_back(rect ? "clip " + std::to_string(rect->x) + "," + std::to_string(rect->y) + "," +
                             std::to_string(rect->w) + "," + std::to_string(rect->h)
                       : "clip off");
}

}  // namespace testing_support
