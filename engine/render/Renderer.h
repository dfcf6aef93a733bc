#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

struct UprightCopy;

// One corner of drawn geometry: screen pixels, a colour multiplied into the texture, and texture
// coordinates 0..1.
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

// Draws in screen pixels (origin top left, y down). The SDL back end serves the window and,
// headless, an in-memory video driver, so both draw the same frames. Main thread only.
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // A frame's drawing starts (before its Clear, if it has one).
  virtual void BeginFrame() {}
  virtual void Clear(Color c) = 0;
  // A filled quad; corners in order around it.
  virtual void FillQuad(const Vec2 (&corners)[4], Color c) = 0;
  // Triangles with an optional texture (null: plain colour), blended by alpha.
  virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) = 0;
  // A texture from a surface (the surface stays the caller's); null and logged on failure.
  virtual std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface) = 0;
  // The renderer whose textures this one draws: itself, or the one it wraps and hands its
  // texture requests to. Pictures made for either serve both.
  virtual const IRenderer& TextureOwner() const { return *this; }
  // The pixel format (an SDL_PixelFormatEnum) that textures copy from without conversion; 0 when
  // any will do. Pictures made off the main thread come in it.
  virtual std::uint32_t TextureFormat() const { return 0; }
  // Limits drawing to a screen rectangle (scroll views); nullopt draws everywhere again.
  virtual void SetClip(std::optional<PixelRect> rect) = 0;
  // A picture of the screen's size to draw into and copy from (layers kept from frame to frame,
  // FrameComposer); null where the renderer cannot make one.
  virtual std::shared_ptr<Texture> CreateScreenLayer() { return nullptr; }
  // Draws into that picture from now on, or with null into the screen again; false if it cannot.
  virtual bool DrawInto(const Texture* layer) { return layer == nullptr; }
  // Puts a screen layer onto the screen as it is, every pixel replaced.
  virtual void CopyLayer(const Texture& /*layer*/) {}
  virtual void Present() = 0;
  // Writes the last presented frame as PNG; false (and logged) on failure.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

// Upright quads become rectangle fills and, at their texture's own size, plain copies: the
// software renderer blits those, where triangles go through its per-pixel blitter. Textures are
// kept in the format of the window with alpha, so copies convert nothing.
//
// The screen keeps the size in pixels the window had when the renderer was made, whatever size
// the window takes later (Width, Height, clips and screenshots are in it): frames are drawn into
// a texture of that size and shown scaled to fit the window, centred between black bars
// (Letterbox). A software renderer whose window still has that size draws straight into it, so
// headless frames are the same pixels as ever.
class SdlRenderer final : public IRenderer {
 public:
  // Takes a window that stays owned by the caller. Software rendering when asked (headless,
  // tests: bit-identical pictures), accelerated with vsync otherwise.
  SdlRenderer(SDL_Window* window, bool software);
  ~SdlRenderer() override;
  bool Ok() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }

  int Width() const override;
  int Height() const override;
  void BeginFrame() override;
  void Clear(Color c) override;
  void FillQuad(const Vec2 (&corners)[4], Color c) override;
  void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                    std::span<const int> indices) override;
  std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface) override;
  std::uint32_t TextureFormat() const override { return format_; }
  void SetClip(std::optional<PixelRect> rect) override;
  std::shared_ptr<Texture> CreateScreenLayer() override;
  bool DrawInto(const Texture* layer) override;
  void CopyLayer(const Texture& layer) override;
  void Present() override;
  bool SaveScreenshot(const std::filesystem::path& file) override;
  SDL_Renderer* Raw() const { return renderer_; }
  // Whether Present waits for the display's refresh.
  bool VSync() const;
  // The window's drawable size in pixels now (larger than its size in points on a high-DPI
  // display), and where the screen shows in it.
  void OutputSize(int& width, int& height) const;
  Letterbox Placement() const;

 private:
  void Copy(const Texture& texture, const UprightCopy& copy);
  // Plain-colour triangles are drawn on one white texel: SDL's software renderer allocates
  // several buffers per triangle for untextured ones, and nothing for textured ones.
  SDL_Texture* White();
  // A region of the texture mirrored as asked, made once (a render-target copy) and kept while
  // it is drawn: a mirrored sprite is then a plain copy, where triangles would cost it many
  // times its pixels. Only the region: a sprite of an atlas does not copy the whole atlas.
  const Texture* Mirrored(const Texture& texture, const PixelRect& region, bool flipX, bool flipY);
  void ForgetUndrawnMirrors();

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  std::uint32_t format_ = 0;
  bool software_ = false;
  int width_ = 0, height_ = 0;    // the screen
  SDL_Texture* frame_ = nullptr;  // the screen's pixels when the window has another size
  SDL_Texture* white_ = nullptr;  // 1x1, opaque white
  struct Mirror {
    std::shared_ptr<Texture> texture;
    std::uint64_t drawnIn = 0;  // the frame it was last drawn in
  };
  struct MirrorKey {
    std::uint64_t serial;  // the original's
    PixelRect region;
    int flips;
    auto operator<=>(const MirrorKey& o) const {
      return std::tie(serial, region.x, region.y, region.w, region.h, flips) <=>
             std::tie(o.serial, o.region.x, o.region.y, o.region.w, o.region.h, o.flips);
    }
  };
  std::map<MirrorKey, Mirror> mirrors_;
  std::uint64_t frames_ = 0;  // frames begun
  TextureBook textures_;      // those it made and not yet freed: freed before it goes
  bool drawingToFrame_ = false;
  std::string error_;
};

// Draws a sprite's region on a quad with the given screen corners (bottom left, bottom right, top
// right, top left of the picture as it should appear), tinted; flips swap the texture corners.
// Nothing is drawn off screen. Upright at another size than its texture's, the sprite is drawn
// from the picture made at that size once there is one (Sprite::sizes).
void DrawSpriteQuad(IRenderer& r, const Sprite& sprite, const Vec2 (&corners)[4], Color tint,
                    bool flipX = false, bool flipY = false);
// Asks for the picture at the size those corners would show, without drawing: what is hidden now
// is sharp when it shows.
void PrepareSpriteQuad(const Sprite& sprite, const Vec2 (&corners)[4]);

}  // namespace engine
