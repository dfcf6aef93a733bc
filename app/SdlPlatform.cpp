#include "app/SdlPlatform.h"

#include <SDL.h>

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
    Uint32 flags = headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width_, height_, flags);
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

SdlPlatform::~SdlPlatform() {
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlPlatform::PollEvents(std::vector<engine::PlatformEvent>& out) {
  if (QuitSignalled() && !quit_) {
    out.push_back(AppEvent::QuitRequested);
    quit_ = true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (headless_) continue;  // headless input comes from the harness or a replay
    switch (e.type) {
      case SDL_QUIT:
        out.push_back(AppEvent::QuitRequested);
        quit_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        out.push_back(AppEvent::Pause);
        background_ = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        out.push_back(AppEvent::Resume);
        background_ = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimised_) out.push_back(AppEvent::Pause);
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (minimised_) out.push_back(AppEvent::Resume);
            minimised_ = false;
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
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (renderer_) {
              width_ = renderer_->Width();
              height_ = renderer_->Height();
            }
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
        out.push_back(
            PointerInput{e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                         0,
                         {float(e.button.x), float(e.button.y)}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
        out.push_back(PointerInput{PointerAction::Move, 0, {float(e.motion.x), float(e.motion.y)}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                          : e.type == SDL_FINGERUP ? PointerAction::Up
                                                   : PointerAction::Move;
        out.push_back(PointerInput{
            a, int(e.tfinger.fingerId) + 1, {e.tfinger.x * width_, e.tfinger.y * height_}});
        break;
      }
      default:
        break;
    }
  }
}

std::vector<std::string> SdlPlatform::PreferredLocales() {
  if (locales_) return *locales_;
  std::vector<std::string> out;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (SDL_Locale* l = list; l->language; ++l)
      out.push_back(l->country ? std::string(l->language) + "_" + l->country : l->language);
    SDL_free(list);
  }
  return out;
}

bool SdlPlatform::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Log::Warning("could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SdlPlatform::ResizeWindow(int width, int height) {
  if (!window_) return;
  SDL_SetWindowSize(window_, width, height);
  if (renderer_) {
    width_ = renderer_->Width();
    height_ = renderer_->Height();
  }
}

void SdlPlatform::ReadDisplayRate() {
  SDL_DisplayMode mode;
  displayRate_ = window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : 60;
}

engine::Reachability SdlPlatform::NetworkReachability() {
  return engine::QueryReachability();
}

}  // namespace app
