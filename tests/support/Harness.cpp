/*
 * Keeps one app in-process for a test: the constructor maps the options onto the app's own, hands
 * over a fake clock and boots. Down, Move, Up, Wheel, Key and Send each inject one event and run
 * one frame, so the event is handled before they return; Tap and Drag are built from them. Those
 * frames all go through RunFrames, which steps the app by a fixed delta and throws when the boot
 * failed.
 */
#include "support/Harness.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/core/Instances.h"
#include "engine/core/Workers.h"

namespace testing_support {
namespace fs = std::filesystem;

namespace {

// The app owns its notifier; the test keeps the one it hands in, to read it afterwards.
class KeptNotifier final : public engine::IDesktopNotifier {
 public:
  explicit KeptNotifier(std::shared_ptr<engine::IDesktopNotifier> to) : to_(std::move(to)) {}
  bool Show(const std::string& title, const std::string& text) override {
    return to_->Show(title, text);
  }

 private:
  std::shared_ptr<engine::IDesktopNotifier> to_;
};

}  // namespace

Harness::Harness(HarnessOptions o) {
  engine::Log::SetStderrEnabled(false);
  if (o.dataDir.empty()) {
    dataDir_ = MakeTempDir("harness");
    ownsDataDir_ = true;
  } else {
    dataDir_ = o.dataDir;
  }
  app::AppOptions ao;
  ao.dataDir = dataDir_.string();
  ao.cacheDir = o.cacheDir;
  ao.headless = true;
  ao.seed = o.seed;
  ao.windowWidth = o.width;
  ao.windowHeight = o.height;
  ao.recordFile = o.recordFile;
  ao.replayFile = o.replayFile;
  ao.dev = o.dev;
  ao.dumpSceneFile = o.dumpSceneFile;
  ao.adFill = o.adFill;

  app::AppOverrides ov;
  auto clock = std::make_unique<engine::FakeClock>(o.start);
  // Taken before ownership moves on with the overrides; AdvanceClock and Clock() work through this
  // pointer, which never frees the clock.
  clock_ = clock.get();
  ov.clock = std::move(clock);
  ov.render = o.render;
  ov.clockFollowsFrames = o.clockFollowsFrames;
  ov.assetRoot = o.assetRoot;
  ov.locales = o.locales;
  if (o.notifier) ov.notifier = std::make_unique<KeptNotifier>(o.notifier);
  app_ = std::make_unique<app::App>(std::move(ao), std::move(ov));
  // A failed boot is kept, not thrown, so a test can look at BootError(); the first frame run
  // after it throws with that text.
  booted_ = app_->Boot(bootError_);
}

Harness::~Harness() {
  // The app goes first, while the instances it may still use exist. The folder goes last, and only
  // when this harness made it: one named in the options stays for another start.
  app_.reset();
  engine::InstanceRegistry::ResetAll();
  if (ownsDataDir_) {
    // A picture still being made writes its cache entry into the folder: let it finish first, or
    // it makes the folder again after it is gone.
    engine::WorkerPool::Instance().WaitIdle();
    // With an error_code a failed removal is passed over instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
  engine::Log::SetStderrEnabled(true);
}

engine::ScriptedRandom& Harness::ScriptRandom(std::uint64_t fallbackSeed) {
  auto scripted = std::make_unique<engine::ScriptedRandom>(fallbackSeed);
  engine::ScriptedRandom& ref = *scripted;
  Engine().SetRandom(std::move(scripted));
  return ref;
}

void Harness::Quit() {
  if (booted_) app_->Quit();
}

void Harness::RunFrames(int n) {
  if (!booted_) throw std::logic_error("the app did not boot: " + bootError_);
  for (int i = 0; i < n; ++i) app_->Step(frames_.NextFrameDelta());
}

void Harness::RunSeconds(double seconds) {
  // Rounds to the nearest frame: 0.5 s is int(30.5) = 30 frames, 0.01 s is int(1.1) = 1, and 0.005
  // s is int(0.8) = 0.
  RunFrames(int(seconds * 60 + 0.5));
}

int Harness::RunUntilQuit(int maxFrames) {
  int n = 0;
  // Asked before each frame, so an app that already wants to quit runs none and gives 0.
  while (n < maxFrames && !app_->ShouldQuit()) {
    RunFrames(1);
    ++n;
  }
  return n;
}

void Harness::Down(engine::Vec2 s, int pointer) {
  app_->Inject(engine::PointerInput{engine::PointerAction::Down, pointer, s});
  RunFrames(1);
}
void Harness::Move(engine::Vec2 s, int pointer) {
  app_->Inject(engine::PointerInput{engine::PointerAction::Move, pointer, s});
  RunFrames(1);
}
void Harness::Up(engine::Vec2 s, int pointer) {
  app_->Inject(engine::PointerInput{engine::PointerAction::Up, pointer, s});
  RunFrames(1);
}

void Harness::Wheel(engine::Vec2 s, float notches) {
  app_->Inject(engine::WheelInput{s, notches});
  RunFrames(1);
}

void Harness::Key(char key) {
  app_->Inject(engine::KeyInput{key});
  RunFrames(1);
}

void Harness::Send(engine::AppEvent e) {
  app_->Inject(e);
  RunFrames(1);
}

bool Harness::RunUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is asked once per frame (before each), so it may count frames itself.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One last look after the final frame, so a condition met by that frame still counts; with a
  // limit of 0 it is the only look.
  return done();
}

void Harness::Tap(engine::Vec2 s) {
  Down(s);
  Up(s);
}

void Harness::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  Down(from);
  // Starts at 1, as Down has already used the starting point: with 8 steps the moves lie at 1/8,
  // 2/8 and so on up to 8/8, which is `to`. With the press and the release the drag takes steps +
  // 2 frames, here 10.
  for (int i = 1; i <= steps; ++i)
    Move(engine::Lerp(engine::Vec3(from), engine::Vec3(to), float(i) / float(steps)).xy());
  Up(to);
}

// Uses the camera as it stands now. DragWorld converts both ends before the press, so a camera
// that moves during the drag does not shift them.
engine::Vec2 Harness::WorldToScreen(engine::Vec2 world) {
  return Engine().MainCamera().WorldToScreen(world);
}

engine::Vec2 Harness::CanvasToScreen(engine::Vec2 canvas) {
  return Engine().MainCanvas().CanvasToScreen(canvas);
}

}  // namespace testing_support
