#pragma once

#include <filesystem>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Draws in screen pixels (origin top left, y down). The SDL back end serves the window and,
// headless, SDL's offscreen video driver, so both draw the same frames.
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Clear(Color c) = 0;
  // A filled quad; corners in order around it.
  virtual void FillQuad(const Vec2 (&corners)[4], Color c) = 0;
  virtual void Present() = 0;
  // Writes the last presented frame as PNG; false (and logged) on failure.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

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
  void Clear(Color c) override;
  void FillQuad(const Vec2 (&corners)[4], Color c) override;
  void Present() override;
  bool SaveScreenshot(const std::filesystem::path& file) override;
  SDL_Renderer* Raw() const { return renderer_; }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace engine
