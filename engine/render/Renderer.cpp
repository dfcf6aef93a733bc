#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/UprightQuad.h"

namespace engine {
namespace {

// The window's own layout with an alpha channel: what the renderer blits into without converting.
Uint32 NativeTextureFormat(SDL_Window* window, SDL_Renderer* renderer) {
  const Uint32 own = SDL_GetWindowPixelFormat(window);
  switch (own) {
    case SDL_PIXELFORMAT_XRGB8888:
    case SDL_PIXELFORMAT_ARGB8888:
      return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_XBGR8888:
    case SDL_PIXELFORMAT_ABGR8888:
      return SDL_PIXELFORMAT_ABGR8888;
    case SDL_PIXELFORMAT_RGBX8888:
    case SDL_PIXELFORMAT_RGBA8888:
      return SDL_PIXELFORMAT_RGBA8888;
    case SDL_PIXELFORMAT_BGRX8888:
    case SDL_PIXELFORMAT_BGRA8888:
      return SDL_PIXELFORMAT_BGRA8888;
    default:
      break;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0)
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) &&
          !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]))
        return info.texture_formats[i];
  return SDL_PIXELFORMAT_ARGB8888;
}

// Mirrored pictures not drawn for this many frames are let go.
constexpr std::uint64_t kUndrawnMirrorFrames = 600;

bool Within(const PixelRect& r, int width, int height) {
  return r.x >= 0 && r.y >= 0 && r.x + r.w <= width && r.y + r.h <= height;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, bool software) : window_(window), software_(software) {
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
  format_ = NativeTextureFormat(window, renderer_);
  OutputSize(width_, height_);
  BeginFrame();
}

SdlRenderer::~SdlRenderer() {
  // Holders of textures may outlive the renderer (single instances are torn down after the
  // window): SDL frees a renderer's textures with it, so theirs are freed first and left empty.
  textures_.FreeAll();
  mirrors_.clear();
  if (frame_) SDL_DestroyTexture(frame_);
  if (white_) SDL_DestroyTexture(white_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::OutputSize(int& width, int& height) const {
  width = height = 0;
  // The window's, not the frame texture's: the renderer's output size is its target's.
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(window_, &width, &height);
#else
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (target) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (target) SDL_SetRenderTarget(renderer_, target);
#endif
}

Letterbox SdlRenderer::Placement() const {
  int w = 0, h = 0;
  OutputSize(w, h);
  return Letterbox::Fit(width_, height_, w, h);
}

void SdlRenderer::BeginFrame() {
  ForgetUndrawnMirrors();
  int w = 0, h = 0;
  OutputSize(w, h);
  // An accelerated window may be resized by the player at any moment: it always draws into the
  // texture, so no frame is drawn for a size the window no longer has.
  const bool direct = software_ && w == width_ && h == height_;
  if (!direct && !frame_) {
    frame_ = SDL_CreateTexture(renderer_, format_ ? format_ : Uint32(SDL_PIXELFORMAT_ARGB8888),
                               SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!frame_) {
      Log::Warning(std::string("no frame texture, drawing unscaled: ") + SDL_GetError());
    } else {
      SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
  }
  const bool toFrame = !direct && frame_;
  if (toFrame == drawingToFrame_ && SDL_GetRenderTarget(renderer_) == (toFrame ? frame_ : nullptr))
    return;
  drawingToFrame_ = toFrame && SDL_SetRenderTarget(renderer_, frame_) == 0;
  if (!drawingToFrame_) SDL_SetRenderTarget(renderer_, nullptr);
}

bool SdlRenderer::VSync() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

int SdlRenderer::Width() const {
  return width_;
}

int SdlRenderer::Height() const {
  return height_;
}

void SdlRenderer::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::FillQuad(const Vec2 (&p)[4], Color c) {
  if (c.a == 0 || OffScreen(p, Width(), Height())) return;
  if (auto rect = AsUprightRect(p)) {
    // A blended rectangle fill: the triangle fill would blend through a temporary surface.
    const SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // An opaque colour needs no blending: a plain fill.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_Color col{c.r, c.g, c.b, c.a};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, col, {0.5f, 0.5f}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, White(), v, 4, idx, 6);
}

const Texture* SdlRenderer::Mirrored(const Texture& texture, const PixelRect& region, bool flipX,
                                     bool flipY) {
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  const MirrorKey key{texture.Serial(), region, flip};
  if (auto it = mirrors_.find(key); it != mirrors_.end()) {
    it->second.drawnIn = frames_;
    return it->second.texture.get();
  }
  SDL_Texture* source = texture.Raw();
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, format_ ? format_ : Uint32(SDL_PIXELFORMAT_ARGB8888),
                        SDL_TEXTUREACCESS_TARGET, region.w, region.h);
  if (!t) return nullptr;
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  bool ok = SDL_SetRenderTarget(renderer_, t) == 0;
  if (ok) {
    // Every pixel as it is, alpha included.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const SDL_Rect from{region.x, region.y, region.w, region.h};
    ok = SDL_RenderCopyEx(renderer_, source, &from, nullptr, 0, nullptr, SDL_RendererFlip(flip)) ==
         0;
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  }
  SDL_SetRenderTarget(renderer_, screen);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  if (!ok) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  Mirror& m = mirrors_[key];
  m.texture = textures_.Adopt(t, region.w, region.h);
  m.drawnIn = frames_;
  return m.texture.get();
}

void SdlRenderer::ForgetUndrawnMirrors() {
  // Pictures come and go (texts, sizes made anew): mirrors not drawn for a while go with them.
  if (++frames_ % 60 != 0) return;
  std::erase_if(mirrors_, [this](const auto& m) {
    return frames_ - m.second.drawnIn > kUndrawnMirrorFrames;
  });
}

SDL_Texture* SdlRenderer::White() {
  if (white_) return white_;
  white_ = SDL_CreateTexture(renderer_, format_ ? format_ : Uint32(SDL_PIXELFORMAT_ARGB8888),
                             SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!white_) return nullptr;  // drawn untextured, as before
  const Uint32 texel = 0xffffffffu;
  SDL_UpdateTexture(white_, nullptr, &texel, 4);
  SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(white_, SDL_ScaleModeNearest);
  return white_;
}

void SdlRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
  if (vertices.empty()) return;
  if (texture && texture->Raw()) {
    auto copy = AsUprightCopy(vertices, indices, texture->Width(), texture->Height());
    // Mirrored copies would go through temporary surfaces: those stay triangles, and so do scaled
    // ones, but on the software renderer: its triangles stop a texel short of a quad's far edge,
    // so a stretched piece of a sliced picture would step against its neighbours, where its
    // scaled copy takes every pixel from the texel under the pixel's middle. (A scaled copy that
    // leaves the screen would go through a temporary surface as well; those stay triangles.)
    const bool exact =
        !copy || !copy->scaled || (software_ && Within(copy->target, width_, height_));
    if (copy && exact && !copy->flipX && !copy->flipY) {
      Copy(*texture, *copy);
      return;
    }
    // Mirrored at its own size: a copy from the mirrored picture, its source mirrored with it.
    if (copy && !copy->scaled)
      if (const Texture* mirrored = Mirrored(*texture, copy->source, copy->flipX, copy->flipY)) {
        UprightCopy m = *copy;
        m.source = {0, 0, copy->source.w, copy->source.h};
        m.flipX = m.flipY = false;
        Copy(*mirrored, m);
        return;
      }
  }
  thread_local std::vector<SDL_Vertex> v;
  v.resize(vertices.size());
  SDL_Texture* raw = texture ? texture->Raw() : White();
  const bool plain = !texture;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& s = vertices[i];
    v[i] = SDL_Vertex{{s.position.x, s.position.y},
                      {s.color.r, s.color.g, s.color.b, s.color.a},
                      plain ? SDL_FPoint{0.5f, 0.5f} : SDL_FPoint{s.uv.x, s.uv.y}};
  }
  SDL_RenderGeometry(renderer_, raw, v.data(), int(v.size()),
                     indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void SdlRenderer::Copy(const Texture& texture, const UprightCopy& c) {
  SDL_Texture* t = texture.Raw();
  // Scaled, as the triangles it stands in for would draw it: from the nearest texel.
  if (c.scaled) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  const bool tinted = !(c.tint == Color{});
  if (tinted) {
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.tint.a);
  }
  const SDL_Rect src{c.source.x, c.source.y, c.source.w, c.source.h};
  const SDL_Rect dst{c.target.x, c.target.y, c.target.w, c.target.h};
  SDL_RenderCopy(renderer_, t, &src, &dst);
  if (c.scaled) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  if (tinted) {  // the next draw of this texture may be plain
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(SDL_Surface* surface) {
  if (!surface) return nullptr;
  const int w = surface->w, h = surface->h;
  // A picture in another format is converted once here rather than on every copy.
  SDL_Surface* converted = nullptr;
  if (format_ && surface->format->format != format_) {
    converted = SDL_ConvertSurfaceFormat(surface, format_, 0);
    if (converted) surface = converted;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (converted) SDL_FreeSurface(converted);
  if (!t) {
    Log::Error(std::string("texture could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return textures_.Adopt(t, w, h);
}

void SdlRenderer::SetClip(std::optional<PixelRect> rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
  SDL_RenderSetClipRect(renderer_, &r);
}

std::shared_ptr<Texture> SdlRenderer::CreateScreenLayer() {
  // In the format of what it stands in for, so that drawing into it blends exactly as drawing
  // onto the screen would, and the copy back converts nothing.
  Uint32 format = format_ ? format_ : Uint32(SDL_PIXELFORMAT_ARGB8888);
  if (!drawingToFrame_) format = SDL_GetWindowPixelFormat(window_);
  SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  return textures_.Adopt(t, width_, height_);
}

bool SdlRenderer::DrawInto(const Texture* layer) {
  if (layer && !layer->Raw()) return false;
  SDL_Texture* target = layer ? layer->Raw() : (drawingToFrame_ ? frame_ : nullptr);
  return SDL_SetRenderTarget(renderer_, target) == 0;
}

void SdlRenderer::CopyLayer(const Texture& layer) {
  if (!layer.Raw()) return;
  const SDL_Rect all{0, 0, width_, height_};
  SDL_RenderCopy(renderer_, layer.Raw(), &all, &all);
}

void SdlRenderer::Present() {
  if (drawingToFrame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const PixelRect box = Placement().box;
    const SDL_Rect to{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, frame_, nullptr, &to);
    SDL_RenderPresent(renderer_);
    // Drawing (and screenshots) go on in the frame texture.
    SDL_SetRenderTarget(renderer_, frame_);
    return;
  }
  SDL_RenderPresent(renderer_);
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
  int w = Width(), h = Height();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Error("screenshot failed: " + std::string(SDL_GetError()));
    return false;
  }
  // The screen's rectangle, never more: a window resized since the frame began is larger.
  const SDL_Rect area{0, 0, w, h};
  bool ok =
      SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
      IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) Log::Error("screenshot to " + file.string() + " failed: " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

namespace {

// The picture made at the size an upright quad shows it, when that is not its texture's own.
const Texture* PictureAtDrawnSize(const Sprite& sprite, const Vec2 (&c)[4]) {
  if (!sprite.sizes) return nullptr;
  const auto box = AsUprightRect(c);
  if (!box) return nullptr;  // a turned sprite is drawn as triangles at any size
  const float w = std::abs(c[1].x - c[0].x) + std::abs(c[2].x - c[1].x);
  const float h = std::abs(c[1].y - c[0].y) + std::abs(c[2].y - c[1].y);
  if (std::abs(w - float(sprite.rect.w)) <= 0.5f && std::abs(h - float(sprite.rect.h)) <= 0.5f)
    return nullptr;
  // The SVG reader keeps a picture's proportions, so a quad that stretches it one way (a sky or a
  // lane across the screen) is drawn from the texture, stretched.
  if (sprite.rect.h > 0 &&
      std::abs(w - h * float(sprite.rect.w) / float(sprite.rect.h)) > std::max(1.f, 0.01f * w))
    return nullptr;
  return sprite.sizes->At(int(std::lround(w)), int(std::lround(h)));
}

}  // namespace

void PrepareSpriteQuad(const Sprite& sprite, const Vec2 (&corners)[4]) {
  PictureAtDrawnSize(sprite, corners);
}

void DrawSpriteQuad(IRenderer& r, const Sprite& sprite, const Vec2 (&c)[4], Color tint, bool flipX,
                    bool flipY) {
  if (!sprite.texture || OffScreen(c, r.Width(), r.Height())) return;
  const Texture* texture = sprite.texture.get();
  PixelRect rect = sprite.rect;
  if (const Texture* sized = PictureAtDrawnSize(sprite, c)) {
    texture = sized;
    rect = {0, 0, sized->Width(), sized->Height()};
  }
  const float tw = float(texture->Width()), th = float(texture->Height());
  float u0 = float(rect.x) / tw, u1 = float(rect.x + rect.w) / tw;
  // Texture rows run downwards; the picture's bottom is the rect's last row.
  float vBottom = float(rect.y + rect.h) / th, vTop = float(rect.y) / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vBottom, vTop);
  const Vertex v[4] = {{c[0], tint, {u0, vBottom}},
                       {c[1], tint, {u1, vBottom}},
                       {c[2], tint, {u1, vTop}},
                       {c[3], tint, {u0, vTop}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  r.DrawGeometry(texture, v, idx);
}

}  // namespace engine
