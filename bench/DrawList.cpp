/*
 * Turns a frame's renderer calls into a list of simple draw ops and replays that list through SDL.
 * The recorder appends ops as calls arrive, reducing quads to fills or copies where it can, and
 * DrawRaw walks the result. CommonOps measures how far two lists agree from the start, which
 * KeptLayers uses to decide whether its picture still stands for the first ops. The SDL clip
 * outlives the call that set it, so it is reset or restored around the kept picture.
 */
#include "DrawList.h"

#include <cstring>

#include "engine/render/UprightQuad.h"

namespace bench {

using engine::Color;
using engine::PixelRect;
using engine::Vertex;

namespace {

SDL_Rect Sdl(const PixelRect& r) {
  return {r.x, r.y, r.w, r.h};
}

SDL_Vertex Sdl(const Vertex& s) {
  return {
      {s.position.x, s.position.y}, {s.color.r, s.color.g, s.color.b, s.color.a}, {s.uv.x, s.uv.y}};
}

}  // namespace

void DrawListRecorder::Clear(Color c) {
  DrawOp op;
  op.kind = DrawOp::Kind::Clear;
  op.color = c;
  ops_.push_back(std::move(op));
}

void DrawListRecorder::FillQuad(const engine::Vec2 (&corners)[4], Color c) {
  // A fully transparent or off-screen quad leaves no op, so it counts neither as a call nor as a
  // difference between lists.
  if (c.a == 0 || engine::OffScreen(corners, Width(), Height())) return;
  if (auto rect = engine::AsUprightRect(corners)) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.color = c;
    op.target = *rect;
    ops_.push_back(std::move(op));
    return;
  }
  DrawOp op;
  op.kind = DrawOp::Kind::Geometry;
  for (const engine::Vec2& p : corners) op.vertices.push_back(Sdl(Vertex{p, c, {0, 0}}));
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  op.indices = {0, 1, 2, 0, 2, 3};
  ops_.push_back(std::move(op));
}

void DrawListRecorder::DrawGeometry(const engine::Texture* texture,
                                    std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
  if (vertices.empty()) return;
  SDL_Texture* raw = texture ? texture->Raw() : nullptr;
  // Quads batched as 4 corners and 6 indices each are taken one by one.
  const bool quads =
      texture && vertices.size() % 4 == 0 && indices.size() == vertices.size() / 2 * 3;
  // Quads that cannot become copies gather here and go out as one Geometry op after this call's
  // copies.
  std::vector<SDL_Vertex> rest;
  std::vector<int> restIndices;
  // With 8 vertices and 12 indices this runs twice; when the batch is not made of quads it does
  // not run at all.
  for (std::size_t q = 0; quads && q < vertices.size() / 4; ++q) {
    const auto corners = vertices.subspan(4 * q, 4);
    int local[6];
    bool inQuad = true;
    for (int i = 0; i < 6; ++i) {
      // Indices count from the start of the batch, so quad 1's index 6 becomes corner 2. A result
      // outside 0 to 3 belongs to another quad and rules out a copy.
      local[i] = indices[6 * q + std::size_t(i)] - int(4 * q);
      inQuad = inQuad && local[i] >= 0 && local[i] < 4;
    }
    std::optional<engine::UprightCopy> c;
    if (inQuad) c = engine::AsUprightCopy(corners, local, texture->Width(), texture->Height());
    if (c) {
      DrawOp op;
      op.kind = DrawOp::Kind::Copy;
      op.texture = raw;
      op.source = c->source;
      op.target = c->target;
      op.flipX = c->flipX;
      op.flipY = c->flipY;
      op.color = c->tint;
      ops_.push_back(std::move(op));
      continue;
    }
    // Indices must now point into rest: with one quad already there, base is 4 and corner 2
    // becomes 6.
    const int base = int(rest.size());
    for (const Vertex& corner : corners) rest.push_back(Sdl(corner));
    for (int i = 0; i < 6; ++i) restIndices.push_back(base + (inQuad ? local[i] : 0));
  }
  // Untextured or irregular geometry is taken whole; its vertices keep their positions, so the
  // indices hold unchanged.
  if (!quads) {
    for (const Vertex& v : vertices) rest.push_back(Sdl(v));
    restIndices.assign(indices.begin(), indices.end());
  }
  if (rest.empty()) return;
  DrawOp op;
  op.kind = DrawOp::Kind::Geometry;
  op.texture = raw;
  op.vertices = std::move(rest);
  op.indices = std::move(restIndices);
  ops_.push_back(std::move(op));
}

void DrawListRecorder::SetClip(std::optional<PixelRect> rect) {
  DrawOp op;
  op.kind = DrawOp::Kind::Clip;
  op.clip = rect;
  ops_.push_back(std::move(op));
}

// Starting past 0 relies on the caller having set up what the skipped ops would leave behind,
// notably the clip.
void DrawRaw(SDL_Renderer* r, const std::vector<DrawOp>& ops, std::size_t from) {
  for (std::size_t i = from; i < ops.size(); ++i) {
    const DrawOp& op = ops[i];
    switch (op.kind) {
      case DrawOp::Kind::Clear:
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderClear(r);
        break;
      case DrawOp::Kind::Fill: {
        const SDL_Rect rect = Sdl(op.target);
        // An opaque fill overwrites its pixels, so blending is needed only below alpha 255.
        SDL_SetRenderDrawBlendMode(r, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRect(r, &rect);
        break;
      }
      case DrawOp::Kind::Copy: {
        const SDL_Rect src = Sdl(op.source), dst = Sdl(op.target);
        // Colour and alpha mods stay on the texture, so each copy sets both, or an earlier tint
        // would carry over.
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        const int flip =
            (op.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) | (op.flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip)
          SDL_RenderCopyEx(r, op.texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        else
          SDL_RenderCopy(r, op.texture, &src, &dst);
        break;
      }
      case DrawOp::Kind::Geometry:
        SDL_RenderGeometry(r, op.texture, op.vertices.data(), int(op.vertices.size()),
                           op.indices.data(), int(op.indices.size()));
        break;
      case DrawOp::Kind::Clip:
        if (op.clip) {
          const SDL_Rect rect = Sdl(*op.clip);
          SDL_RenderSetClipRect(r, &rect);
        } else {
          SDL_RenderSetClipRect(r, nullptr);
        }
        break;
    }
  }
  // An opaque fill may have left blending off; later drawing on this renderer finds it on.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

namespace {

bool SameOp(const DrawOp& a, const DrawOp& b) {
  // Textures compare by pointer, not content. Vertex counts are compared before the bytes, so
  // memcmp reads within both arrays.
  return a.kind == b.kind && a.color == b.color && a.texture == b.texture && a.source == b.source &&
         a.target == b.target && a.flipX == b.flipX && a.flipY == b.flipY && a.clip == b.clip &&
         a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
         (a.vertices.empty() || std::memcmp(a.vertices.data(), b.vertices.data(),
                                            a.vertices.size() * sizeof(SDL_Vertex)) == 0);
}

}  // namespace

// Stops at the first mismatch: A B C D against A B X D gives 2, though D matches again.
std::size_t CommonOps(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && SameOp(a[i], b[i])) ++i;
  return i;
}

KeptLayers::KeptLayers(SDL_Renderer* r, int width, int height) : r_(r) {
  // In the window's own format, so that the copy is a plain one.
  SDL_Window* window = SDL_RenderGetWindow(r);
  const Uint32 format =
      window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_ARGB8888);
  picture_ = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, width, height);
  // The copy replaces what is on the screen instead of blending with it.
  if (picture_) SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
}

KeptLayers::~KeptLayers() {
  if (picture_) SDL_DestroyTexture(picture_);
}

void KeptLayers::Make(const std::vector<DrawOp>& ops, std::size_t still) {
  // The kept ops must begin with a Clear, since the picture may hold older pixels. Without one, or
  // without a texture, nothing is kept and Draw issues the full list until Make is called again
  // with a usable one.
  still_ = picture_ && !ops.empty() && ops[0].kind == DrawOp::Kind::Clear ? still : 0;
  kept_.assign(ops.begin(), ops.begin() + std::ptrdiff_t(still_));
  if (still_ == 0) return;
  SDL_Texture* screen = SDL_GetRenderTarget(r_);
  SDL_SetRenderTarget(r_, picture_);
  DrawRaw(r_, kept_);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderTarget(r_, screen);
}

// On a mismatch the full list is drawn first, then the same number of leading ops is kept from the
// new list.
bool KeptLayers::Draw(const std::vector<DrawOp>& ops) {
  if (still_ == 0 || CommonOps(ops, kept_) < still_) {
    DrawRaw(r_, ops);
    Make(ops, still_);
    return false;
  }
  // A clip left by the previous frame would otherwise cut the full-screen copy.
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_RenderCopy(r_, picture_, nullptr, nullptr);
  // A clip the kept ops left on holds for the rest.
  for (std::size_t i = still_; i-- > 0;)
    if (kept_[i].kind == DrawOp::Kind::Clip) {
      if (kept_[i].clip) {
        const SDL_Rect rect = Sdl(*kept_[i].clip);
        SDL_RenderSetClipRect(r_, &rect);
      }
      break;
    }
  DrawRaw(r_, ops, still_);
  return true;
}

}  // namespace bench
