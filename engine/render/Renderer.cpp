#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Window* window, bool software) : window_(window) {
  Uint32 flags =
      software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  // Rotated sprites look jagged with nearest sampling.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = SDL_CreateRenderer(window, -1, flags);
  if (!renderer_ && !software) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

int SdlRenderer::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::FillQuad(const Vec2 (&p)[4], Color c) {
  SDL_Color col{c.r, c.g, c.b, c.a};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, col, {0, 0}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void SdlRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
  if (vertices.empty()) return;
  thread_local std::vector<SDL_Vertex> v;
  v.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& s = vertices[i];
    v[i] = SDL_Vertex{{s.position.x, s.position.y},
                      {s.color.r, s.color.g, s.color.b, s.color.a},
                      {s.uv.x, s.uv.y}};
  }
  SDL_RenderGeometry(renderer_, texture ? texture->Raw() : nullptr, v.data(), int(v.size()),
                     indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) {
    Log::Error(std::string("texture could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(t, surface->w, surface->h);
}

void SdlRenderer::SetClip(std::optional<PixelRect> rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::Present() {
  SDL_RenderPresent(renderer_);
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
  int w = Width(), h = Height();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Error("screenshot failed: " + std::string(SDL_GetError()));
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                 s->pitch) == 0 &&
            IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) Log::Error("screenshot to " + file.string() + " failed: " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

void DrawSpriteQuad(IRenderer& r, const Sprite& sprite, const Vec2 (&c)[4], Color tint, bool flipX,
                    bool flipY) {
  if (!sprite.texture) return;
  const float tw = float(sprite.texture->Width()), th = float(sprite.texture->Height());
  float u0 = float(sprite.rect.x) / tw, u1 = float(sprite.rect.x + sprite.rect.w) / tw;
  // Texture rows run downwards; the picture's bottom is the rect's last row.
  float vBottom = float(sprite.rect.y + sprite.rect.h) / th, vTop = float(sprite.rect.y) / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vBottom, vTop);
  const Vertex v[4] = {{c[0], tint, {u0, vBottom}},
                       {c[1], tint, {u1, vBottom}},
                       {c[2], tint, {u1, vTop}},
                       {c[3], tint, {u0, vTop}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  r.DrawGeometry(sprite.texture.get(), v, idx);
}

}  // namespace engine
