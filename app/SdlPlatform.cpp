#include "app/SdlPlatform.h"

#include <SDL.h>
#include <fmt/format.h>

#include "app/QuitSignals.h"
#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"

namespace app {

using engine::AppEvent;
using engine::PointerAction;
using engine::PointerInput;

SdlPlatform::SdlPlatform(const Options& o)
    : headless_(o.headless), width_(o.width), height_(o.height), locales_(o.locales) {
  if (headless_) {
    // No display, no sound device. The dummy video driver renders into memory with the software
    // renderer, the same pixels as the offscreen driver without loading EGL (whose leaks the
    // sanitizer would report).
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  // Quit signals are the app's own (QuitSignals.h), the same in a window and headless.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // On phones a touch also arrives as a mouse event; we read touches directly.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  Uint32 systems = SDL_INIT_EVENTS | (o.render || !headless_ ? SDL_INIT_VIDEO : 0);
  if (SDL_Init(systems) != 0) {
    error_ = std::string("SDL could not start: ") + SDL_GetError();
    return;
  }
  if (systems & SDL_INIT_VIDEO) {
    if (headless_)
      window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width_, height_, SDL_WINDOW_HIDDEN);
    else
      OpenWindow(o, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window_) {
      error_ = std::string("the window could not open: ") + SDL_GetError();
      return;
    }
    renderer_ = std::make_unique<engine::SdlRenderer>(window_, headless_);
    if (!renderer_->Ok()) {
      error_ = "no renderer: " + renderer_->Error();
      return;
    }
    width_ = renderer_->Width();
    height_ = renderer_->Height();
    ReadDisplayRate();
  }
  ok_ = true;
}

void SdlPlatform::OpenWindow(const Options& o, std::uint32_t flags) {
  // A title bar as most desktops draw it, until the window manager says what it draws.
  constexpr int kGuessedTitleBar = 32;
  std::vector<DesktopRect> usables;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(i, &area) == 0 || SDL_GetDisplayBounds(i, &area) == 0)
      usables.push_back({area.x, area.y, area.w, area.h});
  }
  if (usables.empty()) usables.push_back({0, 0, width_, height_});
  std::optional<WindowSize> asked;
  if (o.sizeGiven) asked = WindowSize{width_, height_};
  // A size asked for (--window, a replay) opens centred; otherwise the window goes back where the
  // player left it, on the display it was on if that is still there.
  const std::optional<DesktopPoint> leftAt = asked ? std::nullopt : o.leftAtPosition;
  const DesktopRect usable =
      usables[ChooseDisplay(usables, leftAt, o.leftAt.value_or(WindowSize{width_, height_}))];
  WindowBorders borders{kGuessedTitleBar, 0, 0, 0};
  WindowSize size = ChooseWindowSize(usable, borders, asked, o.leftAt);
  DesktopRect at = PlaceWindow(usable, borders, size, leftAt);
  window_ = SDL_CreateWindow(o.title.c_str(), at.x, at.y, size.width, size.height, flags);
  if (!window_) return;
  // The frame is known once the window is up: a taller title bar than guessed would put the top
  // of the window above the usable area, a shorter one leaves room for a larger window. The
  // renderer is not made yet, so the game's screen takes the size the window ends with.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
    borders = {top, left, bottom, right};
    const WindowSize fitted = ChooseWindowSize(usable, borders, asked, o.leftAt);
    if (fitted != size) SDL_SetWindowSize(window_, fitted.width, fitted.height);
    size = fitted;
    at = PlaceWindow(usable, borders, size, leftAt);
    SDL_SetWindowPosition(window_, at.x, at.y);
  }
  engine::Log::Info(fmt::format(
      "window {}x{} at ({}, {}), title bar {}, in the display's usable {}x{} at ({}, {})",
      size.width, size.height, at.x, at.y, borders.top, usable.w, usable.h, usable.x, usable.y));
}

WindowSize SdlPlatform::WindowPoints() const {
  WindowSize size;
  if (window_) SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

std::optional<DesktopPoint> SdlPlatform::WindowPosition() const {
  if (!window_) return std::nullopt;
  DesktopPoint at;
  SDL_GetWindowPosition(window_, &at.x, &at.y);
  return at;
}

SdlPlatform::~SdlPlatform() {
  // The renderer was made for this window, so it goes first; left to the member's own destructor,
  // it would outlive the window and SDL.
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlPlatform::PollEvents(std::vector<engine::PlatformEvent>& out) {
  // The flag makes a signal count once, and not at all when a quit was already requested.
  if (QuitSignalled() && !quit_) {
    out.push_back(AppEvent::QuitRequested);
    quit_ = true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (headless_) continue;  // headless input comes from the harness or a replay
    Translate(e, out);
  }
}

void SdlPlatform::Translate(const SDL_Event& e, std::vector<engine::PlatformEvent>& out) {
  auto pointer = [&](PointerAction a, int id, engine::Vec2 output) {
    if (auto p = pointers_.Pass(a, id, output, Placement())) out.push_back(*p);
  };
  switch (e.type) {
    case SDL_QUIT:
      out.push_back(AppEvent::QuitRequested);
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (!Paused()) out.push_back(AppEvent::Pause);
      background_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      if (!Paused()) out.push_back(AppEvent::Resume);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          ++exposures_;
          break;
        default:
          break;
      }
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!Paused()) out.push_back(AppEvent::Pause);
          minimised_ = true;
          // The engine forgets its presses on a pause; releases made meanwhile never come.
          pointers_.Clear();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (!minimised_) break;
          minimised_ = false;
          if (!Paused()) out.push_back(AppEvent::Resume);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          hidden_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.push_back(AppEvent::FocusGained);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.push_back(AppEvent::FocusLost);
          break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          ReadDisplayRate();
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        out.push_back(AppEvent::Back);
      else if (e.key.keysym.sym > 0 && e.key.keysym.sym < 128)
        if (char key = engine::KeyFromChar(char(e.key.keysym.sym)))
          out.push_back(engine::KeyInput{key});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, 0,
              PointsToPixels(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
      pointer(PointerAction::Move, 0, PointsToPixels(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.preciseY == 0) break;
      const float notches =
          e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
#if SDL_VERSION_ATLEAST(2, 26, 0)
      const int x = e.wheel.mouseX, y = e.wheel.mouseY;
#else
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
#endif
      // Over a bar there is nothing to scroll.
      if (auto at = Placement().ToScreen(PointsToPixels(float(x), float(y))))
        out.push_back(engine::WheelInput{*at, notches});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                        : e.type == SDL_FINGERUP ? PointerAction::Up
                                                 : PointerAction::Move;
      // Fingers come as shares of the window's width and height.
      int w = width_, h = height_;
      if (renderer_) renderer_->OutputSize(w, h);
      pointer(a, int(e.tfinger.fingerId) + 1, {e.tfinger.x * float(w), e.tfinger.y * float(h)});
      break;
    }
    default:
      break;
  }
}

engine::Vec2 SdlPlatform::PointsToPixels(float x, float y) const {
  if (!window_ || !renderer_) return {x, y};
  int pw = 0, ph = 0, ww = 0, wh = 0;
  renderer_->OutputSize(pw, ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return {x, y};
  // With 1080 pixels across a window 540 points wide, x = 100 becomes 200. The check above avoids
  // dividing by a size of zero.
  return {x * float(pw) / float(ww), y * float(ph) / float(wh)};
}

engine::Letterbox SdlPlatform::Placement() const {
  if (renderer_) return renderer_->Placement();
  return engine::Letterbox::Fit(width_, height_, width_, height_);
}

void SdlPlatform::WaitForEvents(int ms) {
  // With a null event SDL leaves what arrived in the queue, so the next PollEvents still gets it.
  SDL_WaitEventTimeout(nullptr, ms);
}

void SdlPlatform::SetIcon(SDL_Surface* icon) {
  if (window_ && !headless_ && icon) SDL_SetWindowIcon(window_, icon);
}

std::vector<std::string> SdlPlatform::PreferredLocales() {
  if (locales_) return *locales_;
  std::vector<std::string> out;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // The list ends at an entry with a null language and is freed as one block. "en" with country
    // "US" becomes "en_US"; without a country it stays "en".
    for (SDL_Locale* l = list; l->language; ++l)
      out.push_back(l->country ? std::string(l->language) + "_" + l->country : l->language);
    SDL_free(list);
  }
  return out;
}

bool SdlPlatform::OpenUrl(const std::string& url) {
  if (headless_) {
    // Nobody is there to see it: tests and tools must not start browsers or viewers.
    engine::Log::Info("headless: not opening " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Log::Warning("could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SdlPlatform::ResizeWindow(int width, int height) {
  // The game's screen keeps its size: the renderer fits it into the window's new one.
  if (window_) SDL_SetWindowSize(window_, width, height);
}

void SdlPlatform::ReadDisplayRate() {
  SDL_DisplayMode mode;
  // SDL gives a rate of 0 when it is unspecified, so that falls back to 60 just as a failed call
  // does.
  displayRate_ = window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : 60;
}

engine::Reachability SdlPlatform::NetworkReachability() {
  return engine::QueryReachability();
}

}  // namespace app
