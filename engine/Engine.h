#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

class IAudioBackend;
class PrefsStore;

// What the game may ask about the program it runs in.
struct AppInfo {
  std::filesystem::path dataDir;  // the per-user folder the program keeps its files in
  std::string version;            // the app's version text
  bool development = false;       // run from a developer's tree (--dev), not by a player
  std::string adFill{};           // how the desktop's stand-in advert fills (--ad-fill), or ""
};

// Owns the engine's systems and runs the frame. One engine runs at a time; game code reaches it
// through Engine::Current().
class Engine {
 public:
  Engine(std::unique_ptr<IClock> clock, std::unique_ptr<IRandom> random,
         IPlatform* platform = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // One frame of the given real duration, in the fixed order below; drawn unless `draw` is false
  // (a window that cannot be seen, or a step the screen has no refresh for).
  void Frame(Micros unscaledDelta, bool draw = true);

  // Queued platform events are handled at the start of the next frame.
  void PushEvent(PlatformEvent e) { events_.push_back(std::move(e)); }

  Time& GetTime() { return time_; }
  Scheduler& GetScheduler() { return scheduler_; }
  TweenManager& Tweens() { return tweens_; }
  SceneManager& Scenes() { return scenes_; }
  Physics2D& Physics() { return physics_; }
  Input& GetInput() { return input_; }
  Camera& MainCamera() { return camera_; }
  CanvasScaler& MainCanvas() { return canvas_; }
  // The screen's size in pixels, given to the camera and the canvas.
  void SetScreenSize(int widthPx, int heightPx);
  AssetStore& Assets() { return *assets_; }
  void SetAssetRoot(const std::filesystem::path& root);
  IClock& Clock() { return *clock_; }
  IRandom& Random() { return *random_; }
  IPlatform* Platform() { return platform_; }
  const AppInfo& Info() const { return info_; }
  void SetInfo(AppInfo info) { info_ = std::move(info); }
  // The preference store; the app sets it before the first scene. Throws when there is none.
  PrefsStore& Prefs();
  bool HasPrefs() const { return prefs_ != nullptr; }
  void SetPrefs(PrefsStore* prefs) { prefs_ = prefs; }
  // Where sound goes; EngineModules sets it (and outlives the engine). Null on a bare engine.
  IAudioBackend* Audio() const { return audio_; }
  void SetAudio(IAudioBackend* audio) { audio_ = audio; }
  void SetClock(std::unique_ptr<IClock> c) { clock_ = std::move(c); }
  void SetRandom(std::unique_ptr<IRandom> r) { random_ = std::move(r); }

  // Frees the disk space the engine takes only to go faster (the pictures it keeps on disk), for
  // a write of the player's progress that found the disk full; returns the bytes freed. Callable
  // from any thread; EngineModules sets it, and without it there is nothing to give.
  using DiskRoom = std::function<std::uint64_t()>;
  const DiskRoom& MakeDiskRoom() const { return diskRoom_; }
  void SetDiskRoom(DiskRoom room) { diskRoom_ = std::move(room); }

  // Frames per second the app paces a windowed run to (a fixed-step run ignores it).
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

  // Pause, resume, focus, quit and the back key, in the order they arrived.
  Signal<AppEvent>& AppEvents() { return appEvents_; }
  // Raw pointer samples as they are handled (the recorder listens here).
  Signal<const PointerInput&>& PointerSamples() { return pointerSamples_; }
  // Systems that advance with the animations (animators, particles, trails).
  Handle AddAnimationSystem(std::function<void(const Time&)> advance);
  // The render step; the app sets it.
  void SetRenderer(std::function<void()> render) { render_ = std::move(render); }

  // Writes a drawn frame as PNG (the app sets how; none without a screen).
  using ScreenWriter = std::function<bool(const std::filesystem::path&)>;
  void SetScreenCapture(ScreenWriter capture) { capture_ = std::move(capture); }
  // The frame drawn next (this one, when asked before its render step) is written to the file
  // right after it is drawn; done hears whether it was. Without a screen, done hears false at
  // once: nothing is drawn to capture.
  void CaptureScreen(std::filesystem::path file, std::function<void(bool)> done);

 private:
  Time time_;
  Scheduler scheduler_{time_};
  TweenManager tweens_;
  SceneManager scenes_;
  Physics2D physics_;
  Camera camera_;
  CanvasScaler canvas_;
  Input input_{scenes_, camera_};
  std::unique_ptr<AssetStore> assets_ = std::make_unique<AssetStore>("assets");
  std::unique_ptr<IClock> clock_;
  std::unique_ptr<IRandom> random_;
  IPlatform* platform_;
  PrefsStore* prefs_ = nullptr;
  IAudioBackend* audio_ = nullptr;
  AppInfo info_;
  std::vector<PlatformEvent> events_;
  Signal<AppEvent> appEvents_;
  Signal<const PointerInput&> pointerSamples_;
  Signal<const Time&> animationSystems_;
  std::function<void()> render_;
  ScreenWriter capture_;
  std::vector<std::pair<std::filesystem::path, std::function<void(bool)>>> captures_;
  DiskRoom diskRoom_;
  Engine* previous_ = nullptr;
  int targetFrameRate_ = 60;
};

}  // namespace engine
