#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DataDirLock.h"
#include "app/Replay.h"
#include "app/SdlPlatform.h"
#include "engine/Engine.h"
#include "engine/EngineModules.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/DueReminders.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/FrameComposer.h"

namespace app {

// The exit code of a start refused because another copy of the game holds its data folder
// (every other failed start exits with 1, a bad command line with 2).
inline constexpr int kExitDataDirInUse = 3;

// What a test may put in place of the real clock, randomness and frame timing.
struct AppOverrides {
  std::unique_ptr<engine::IClock> clock;
  std::unique_ptr<engine::IRandom> random;
  bool render = true;  // headless tests skip drawing unless they take a screenshot
  // Moves a fake clock by each frame's duration, as a device's clock moves while it plays.
  bool clockFollowsFrames = false;
  std::filesystem::path assetRoot;                  // empty: the game's own assets
  std::optional<std::vector<std::string>> locales;  // in place of the system's languages
  // Shows the reminders that fall due while paused, in place of the desktop's notification
  // service (a headless run has none otherwise).
  std::unique_ptr<engine::IDesktopNotifier> notifier;
};

// The whole program: data folder, log, preference store, platform, engine and scenes, and the
// main loop. main() and the test harness both drive it.
class App {
 public:
  // What the screen is cleared to before a frame: the meadow's grass, which needs no picture.
  static constexpr engine::Color kClearColor = engine::Color::Hex(0x9fd37a);

  App(AppOptions options, AppOverrides overrides = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Sets everything up; on failure returns false with a message for the player. The data
  // folder is held from the start of the boot until the app is destroyed.
  bool Boot(std::string& error);
  // What the process exits with after a failed Boot: kExitDataDirInUse or 1.
  int BootExitCode() const { return bootExitCode_; }
  // Runs frames until quit (or the --frames count or the replay's end); returns the exit code:
  // 1 when the --record file could not be written.
  int Run();
  // One frame of the given real duration (the harness drives time itself); drawn unless `draw`
  // is false.
  void Step(engine::Micros delta, bool draw = true);
  // Whether the last Step drew anything: a frame the same as the one on the screen is neither
  // drawn nor presented (engine/render/FrameComposer.h).
  bool Drew() const { return drew_; }
  // Presents the last Step's frame if it drew one.
  void PresentIfDrawn();
  // One turn of the loop while the game is paused: waits up to `waitMs` for the system, keeps
  // what it says for the next frame and, still paused, shows the reminders due by now.
  void Rest(int waitMs);
  engine::FrameComposer* Composer() { return composer_.get(); }
  // An event as if the platform had delivered it: handled (and recorded) in the next frame.
  void Inject(engine::PlatformEvent e) { injected_.push_back(std::move(e)); }
  // The normal quit path: the game hears QuitRequested once, then everything closes.
  void Quit();
  bool ShouldQuit() const;

  engine::Engine& Engine() { return *engine_; }
  engine::EngineModules& Modules() { return *modules_; }
  engine::PrefsStore& Prefs() { return *prefs_; }
  SdlPlatform& Platform() { return *platform_; }
  const AppOptions& Options() const { return options_; }
  std::uint64_t Seed() const { return seed_; }

 private:
  // The steps of Boot, in order; a step that fails says why in error.
  bool PrepareDataDir(std::string& error);
  bool FindAssets(std::string& error);
  bool LoadReplay(std::string& error);
  bool OpenPrefs(std::string& error);
  bool OpenPlatform(std::string& error);
  std::unique_ptr<engine::IClock> MakeClock();
  void MakeEngine(std::unique_ptr<engine::IClock> clock, std::unique_ptr<engine::IRandom> random);
  void MakeReminderWatch();
  // Where the pictures and anything else the game can make again are kept.
  std::filesystem::path CacheDir() const;
  void RemovePicturesFromTheDataFolder(const std::filesystem::path& pictures);
  void StartScenes();
  void WaitBeforeFirstFrame(engine::Task<void> task);
  void DumpScene();
  // Stores the window's size and position for the next start (a window's game only, once).
  void KeepWindowPlace();
  // The window's loop: logic at the game's update rate, drawn at most once a refresh and not at
  // all while the window cannot be seen.
  void RunPaced();

  AppOptions options_;
  AppOverrides overrides_;
  DataDirLock lock_;
  // Past the data folder, the log and the single instances are this run's to close at the end;
  // a start turned away before it has touched neither (another app in the process may own them).
  bool ownsFolder_ = false;
  int bootExitCode_ = 1;
  std::uint64_t seed_ = 0;
  std::filesystem::path assetRoot_;  // the game's assets: installed, or the source tree's
  std::unique_ptr<engine::PrefsStore> prefs_;
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::EngineModules> modules_;
  std::unique_ptr<engine::IFrameClock> frameClock_;
  std::unique_ptr<engine::FrameComposer> composer_;
  std::unique_ptr<engine::IDesktopNotifier> notifier_;
  std::unique_ptr<engine::DueReminders> dueReminders_;  // none without a notifier
  std::uint64_t exposures_ = 0;  // the platform's count when the last frame was drawn
  engine::Letterbox placement_;  // where the last frame showed in the window
  bool drew_ = false;
  std::optional<Replay> replay_;
  std::size_t replayFrame_ = 0;
  ReplayRecorder recorder_;
  engine::FakeClock* followingClock_ = nullptr;
  float rasterZoom_ = 0;  // screen pixels per world unit the art was last rasterised for
  bool quitDelivered_ = false;
  bool sceneDumped_ = false;
  bool windowSizeKept_ = false;
  bool recordingFailed_ = false;
  bool booted_ = false;
  std::vector<engine::PlatformEvent> events_, injected_;
  std::vector<engine::PlatformEvent> held_;  // arrived while paused, for the next frame
};

}  // namespace app
