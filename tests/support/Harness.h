#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DesktopNotifier.h"
#include "support/TempDir.h"

namespace testing_support {

struct HarnessOptions {
  std::uint64_t seed = 1;
  int width = 540, height = 960;
  bool render = false;             // draw frames (screenshot tests)
  bool clockFollowsFrames = true;  // the wall clock moves with the frames, as on a device
  engine::DateTime start = engine::DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60);
  std::string dataDir;   // empty: a fresh temporary folder, removed afterwards
  std::string cacheDir;  // empty: "cache" in the data folder, as with --data-dir
  std::string recordFile, replayFile;
  std::filesystem::path assetRoot;               // empty: the game's own assets
  std::vector<std::string> locales = {"en_US"};  // the device's languages, most preferred first
  bool dev = false;                              // --dev
  std::string dumpSceneFile;                     // --dump-scene
  std::string adFill;                            // --ad-fill
  // Shows the reminders due while paused (the app's Rest); none: a headless run shows none.
  std::shared_ptr<engine::IDesktopNotifier> notifier;
};

// Boots the real app headless and in-process, runs frames at a fixed 1/60 s, moves the fake
// clock, injects taps and drags at screen, canvas or world positions, and reads the log. Its
// destructor quits through the normal path and resets every single instance, so each test starts
// from a fresh game.
class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  bool Booted() const { return booted_; }
  const std::string& BootError() const { return bootError_; }

  void RunFrames(int n);
  void RunSeconds(double seconds);
  // Time away from the game: the wall clock jumps, no frame runs.
  void AdvanceClock(double seconds) { clock_->AdvanceSeconds(seconds); }
  // Runs frames, resting a millisecond between them for worker threads (asset loads), until the
  // condition holds; false when it still does not after the limit.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 20000);
  // Runs frames until the app wants to quit (a replay's end) or the limit passes.
  int RunUntilQuit(int maxFrames = 100000);

  // Pointer input; each sample is handled in the next frame, and these run that frame.
  void Down(engine::Vec2 screen, int pointer = 0);
  void Move(engine::Vec2 screen, int pointer = 0);
  void Up(engine::Vec2 screen, int pointer = 0);
  void Tap(engine::Vec2 screen);
  void TapWorld(engine::Vec2 world) { Tap(WorldToScreen(world)); }
  void TapCanvas(engine::Vec2 canvas) { Tap(CanvasToScreen(canvas)); }
  // The mouse wheel turned over a screen position (positive: away from the player, up).
  void Wheel(engine::Vec2 screen, float notches);
  void Drag(engine::Vec2 fromScreen, engine::Vec2 toScreen, int steps = 8);
  void DragWorld(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
    Drag(WorldToScreen(from), WorldToScreen(to), steps);
  }
  void DragCanvas(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
    Drag(CanvasToScreen(from), CanvasToScreen(to), steps);
  }
  // A key typed (the development keys), the back key, an app event: each handled in the next
  // frame, which these run.
  void Key(char key);
  void Back() { Send(engine::AppEvent::Back); }
  void Send(engine::AppEvent e);
  engine::Vec2 WorldToScreen(engine::Vec2 world);
  engine::Vec2 CanvasToScreen(engine::Vec2 canvas);

  // The engine's random source from now on: answers the test queues, then a seeded source.
  engine::ScriptedRandom& ScriptRandom(std::uint64_t fallbackSeed);

  engine::LogCapture& Log() { return log_; }
  app::App& App() { return *app_; }
  engine::Engine& Engine() { return app_->Engine(); }
  engine::PrefsStore& Prefs() { return app_->Prefs(); }
  engine::FakeClock& Clock() { return *clock_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // Quits through the normal path now (the destructor does it otherwise).
  void Quit();

 private:
  engine::LogCapture log_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  engine::FakeClock* clock_ = nullptr;
  engine::FixedFrameClock frames_{60};
  std::unique_ptr<app::App> app_;
  bool booted_ = false;
  std::string bootError_;
};

}  // namespace testing_support
