#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PointerGate.h"
#include "app/WindowPlacement.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace app {

// The desktop (and phone) platform over SDL. With a window, the mouse is the finger, its wheel
// scrolls and Escape is the back key. The window may be resized to any size: the game's screen
// keeps the size in pixels it opened with, drawn scaled to fit and centred between bars
// (SdlRenderer), and pointer positions are mapped back onto it (PointerGate). Minimised, the game
// is paused (AppEvent::Pause) until restored. Headless, it uses SDL's dummy video driver so frames
// still render, and takes no input from the system: the harness and replays push events into the
// engine instead.
class SdlPlatform final : public engine::IPlatform {
 public:
  struct Options {
    bool headless = false;
    int width = 540, height = 960;
    // With a window: false opens it at the size the player left it at (leftAt), else at the
    // largest 9:16 size the display's usable area holds, instead of width x height
    // (WindowPlacement.h). Headless, width x height always.
    bool sizeGiven = true;
    std::optional<WindowSize> leftAt;
    std::optional<DesktopPoint> leftAtPosition;  // where it was left, unless a size is asked for
    std::string title = "Hamster Laps";
    bool render = true;  // headless tests may skip drawing for speed
    // In place of the system's preferred languages (tests, "en_US" style).
    std::optional<std::vector<std::string>> locales;
  };
  explicit SdlPlatform(const Options& o);
  ~SdlPlatform() override;

  // False when SDL or the window failed; Error() says why.
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  engine::SdlRenderer* Renderer() { return renderer_.get(); }
  SDL_Window* Window() const { return window_; }
  // Whether presenting a frame waits for the display's refresh.
  bool VSync() const { return renderer_ && renderer_->VSync(); }

  void PollEvents(std::vector<engine::PlatformEvent>& out) override;
  // One SDL event as the game sees it, appended to out (PollEvents hands each one here; tests
  // hand in their own, as a window would deliver them).
  void Translate(const SDL_Event& e, std::vector<engine::PlatformEvent>& out);
  std::vector<std::string> PreferredLocales() override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  engine::ScreenRect SafeArea() const override { return {0, 0, width_, height_}; }
  bool OpenUrl(const std::string& url) override;
  void Quit() override { quit_ = true; }
  bool QuitRequested() const override { return quit_; }
  engine::Reachability NetworkReachability() override;

  // False while the window is minimised or hidden, or the app is in the background: then there
  // is nothing to draw for.
  bool Visible() const { return !minimised_ && !hidden_ && !background_; }
  // True from the Pause sent when the window was minimised or the app went to the background
  // until the Resume: the game does not run meanwhile.
  bool Paused() const { return minimised_ || background_; }
  // Counts the times the window's pixels may have been lost or must be shown anew (shown,
  // exposed, resized, restored): the next frame is then drawn even if nothing in it changed.
  std::uint64_t Exposures() const { return exposures_; }
  // Waits up to `ms` milliseconds for the system to have something to say (a paused app's loop).
  void WaitForEvents(int ms);
  // The window's icon (the surface stays the caller's); nothing happens headless.
  void SetIcon(SDL_Surface* icon);
  // Resizes the window as a player dragging its edge would (a headless one too: tests).
  void ResizeWindow(int width, int height);
  // The window's size in points now (what to open it at next time); 0 x 0 without one.
  WindowSize WindowPoints() const;
  // Where the window's client area is on the desktop (none headless).
  std::optional<DesktopPoint> WindowPosition() const;
  // The refresh rate of the display the window is on; 60 when it is not known.
  int DisplayRate() const { return displayRate_; }

 private:
  // Opens the window inside the first display's usable area, title bar included.
  void OpenWindow(const Options& o, std::uint32_t flags);
  void ReadDisplayRate();
  // A position in window points (SDL's mouse coordinates) in the window's drawable pixels.
  engine::Vec2 PointsToPixels(float x, float y) const;
  // Where the screen shows in the window now; the whole window when nothing draws.
  engine::Letterbox Placement() const;

  bool headless_;
  bool ok_ = false;
  bool quit_ = false;
  bool minimised_ = false;
  bool hidden_ = false;
  std::uint64_t exposures_ = 0;
  bool background_ = false;
  int displayRate_ = 60;  // asked again when the window moves to another display
  int width_, height_;
  std::optional<std::vector<std::string>> locales_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  PointerGate pointers_;
};

}  // namespace app
