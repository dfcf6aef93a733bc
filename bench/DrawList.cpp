/*
 * Records renderer calls as a flat list of operations, then plays that list back through SDL. Each
 * recording method appends to ops_ in the order the scene draws, and DrawRaw keeps that order
 * because later operations paint over earlier ones and a clip holds until the next one. Operations
 * carry raw texture pointers without owning them, so the textures must outlive the list. Recording
 * adds to what is there, so the caller empties the list through Ops() between frames.
 */
#include "DrawList.h"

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
  // A fully transparent or off-screen quad leaves no operation, so it adds nothing to the list's
  // call count.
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
  // Two triangles sharing the diagonal from corner 0 to corner 2, which covers the quad only if
  // its corners follow its outline.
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
  std::vector<SDL_Vertex> rest;
  std::vector<int> restIndices;
  // A textured batch of 8 vertices and 12 indices passes the test above (8 / 2 * 3 = 12) and gives
  // two rounds here.
  for (std::size_t q = 0; quads && q < vertices.size() / 4; ++q) {
    const auto corners = vertices.subspan(4 * q, 4);
    int local[6];
    bool inQuad = true;
    for (int i = 0; i < 6; ++i) {
      // Indices count from the start of the batch: for the second quad, 4 5 6 4 6 7 become 0 1 2 0
      // 2 3.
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
    // Leftover corners are packed together, so their indices are rebased: if the first quad became
    // a copy, the second one's corners start at 0 here.
    const int base = int(rest.size());
    for (const Vertex& corner : corners) rest.push_back(Sdl(corner));
    for (int i = 0; i < 6; ++i) restIndices.push_back(base + (inQuad ? local[i] : 0));
  }
  if (!quads) {
    for (const Vertex& v : vertices) rest.push_back(Sdl(v));
    restIndices.assign(indices.begin(), indices.end());
  }
  // Nothing is left when each quad became a copy; otherwise the leftovers share one operation.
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

void DrawRaw(SDL_Renderer* r, const std::vector<DrawOp>& ops) {
  for (const DrawOp& op : ops) {
    switch (op.kind) {
      case DrawOp::Kind::Clear:
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderClear(r);
        break;
      case DrawOp::Kind::Fill: {
        const SDL_Rect rect = Sdl(op.target);
        // The blend mode stays set on the renderer, so each fill chooses its own; at alpha 255
        // blending would give the same pixels for more work.
        SDL_SetRenderDrawBlendMode(r, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRect(r, &rect);
        break;
      }
      case DrawOp::Kind::Copy: {
        const SDL_Rect src = Sdl(op.source), dst = Sdl(op.target);
        // Colour and alpha modulation belong to the texture and persist, so even an untinted copy
        // sets them, or it would take the tint of an earlier one.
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
  // An opaque fill may have left blending off, which would carry over to whatever draws next on
  // this renderer.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace bench
