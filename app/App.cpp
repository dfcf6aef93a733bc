#include "app/App.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/AssetRoot.h"
#include "app/FramePacer.h"
#include "app/WindowIcon.h"
#include "engine/assets/RasterCache.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/platform/DbusNotifier.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneDump.h"
#include "game/core/GameInfo.h"
#include "game/startup/GameScenes.h"

namespace app {
namespace fs = std::filesystem;

namespace {
// How long a paused game's loop sleeps between looks at the system's events.
constexpr int kPausedWaitMs = 100;
// The longest a headless frame that drew nothing waits for the workers.
constexpr std::chrono::microseconds kGiveWay{1000};
// The window's size when the game last quit, "WxH" in points: the next start opens it so again.
constexpr const char* kWindowSizeKey = "WindowSize";
constexpr const char* kWindowPositionKey = "WindowPosition";

}  // namespace

void App::WaitBeforeFirstFrame(engine::Task<void> task) {
  // Before the first frame nothing else runs: pump the workers' results until the task is done.
  const Uint64 start = SDL_GetTicks64();
  while (!task.IsDone() && SDL_GetTicks64() - start < 10'000) {
    if (engine::MainThreadQueue::Instance().Drain() == 0) SDL_Delay(1);
  }
  if (!task.IsDone())
    engine::Log::Warning("assets still loading after 10 s; the first frames may miss some art");
  else if (task.IsFaulted())
    try {
      task.Result();
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
    }
}

App::App(AppOptions options, AppOverrides overrides)
    : options_(std::move(options)), overrides_(std::move(overrides)) {}

App::~App() {
  if (booted_) Quit();
  recorder_.Close();
  dueReminders_.reset();  // it reads the preference store
  // The engine's caches hold textures, fonts and clips: it goes before the devices behind them.
  engine_.reset();
  modules_.reset();
  platform_.reset();
  prefs_.reset();
  // The game's single instances were made for this run (cached templates read through its
  // engine's asset store, for one): a later run in the same process, as the benchmarks make,
  // starts them afresh.
  if (ownsFolder_) {
    engine::InstanceRegistry::ResetAll();
    engine::Log::CloseFile();
  }
  // Last: everything that writes into the folder has closed.
  lock_.Release();
}

bool App::PrepareDataDir(std::string& error) {
  const fs::path dir = options_.dataDir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    error = fmt::format("cannot use the data folder {}: {}", dir.string(),
                        ec ? ec.message() : "not a folder");
    return false;
  }
  // Before anything is written: a copy turned away must leave the folder exactly as it was.
  std::string why;
  switch (lock_.Take(dir / game::kLockFileName, why)) {
    case DataDirLock::Outcome::Held:
      break;
    case DataDirLock::Outcome::Busy:
      bootExitCode_ = kExitDataDirInUse;
      error = fmt::format(
          "the game is already running with the data folder {}: quit that copy first, or start "
          "this one with another --data-dir",
          dir.string());
      return false;
    case DataDirLock::Outcome::Failed:
      error = fmt::format("cannot use the data folder {}: {}", dir.string(), why);
      return false;
  }
  ownsFolder_ = true;
  // Creating a folder can succeed where writing into it fails (read-only mounts, permissions, a
  // full disk). The probe is written as a save is, so it also proves the sync and the rename,
  // and it is gone again whether or not that worked.
  const fs::path probe = dir / ".write-test";
  const bool writable = engine::WriteFileDurably(probe, "ok", why);
  fs::remove(probe, ec);
  if (!writable) {
    error =
        fmt::format("cannot use the data folder {}: it is not writable ({})", dir.string(), why);
    return false;
  }
  return true;
}

bool App::Boot(std::string& error) {
  if (!PrepareDataDir(error)) return false;
  engine::Log::SetName(game::kProgramName);
  engine::Log::OpenFile(std::filesystem::path(options_.dataDir) / game::kLogFileName);
  if (!FindAssets(error) || !LoadReplay(error) || !OpenPrefs(error) || !OpenPlatform(error))
    return false;
  seed_ = options_.seed ? *options_.seed : std::random_device{}();

  std::unique_ptr<engine::IClock> clock = MakeClock();
  std::unique_ptr<engine::IRandom> random = std::move(overrides_.random);
  if (!random) random = std::make_unique<engine::SeededRandom>(seed_);
  if (!options_.recordFile.empty()) {
    ReplayHeader h{seed_, platform_->ScreenWidth(), platform_->ScreenHeight(), clock->Now()};
    if (!recorder_.Open(options_.recordFile, h, error)) return false;
  }
  if (overrides_.clockFollowsFrames || replay_ || recorder_.IsOpen())
    followingClock_ = dynamic_cast<engine::FakeClock*>(clock.get());

  MakeEngine(std::move(clock), std::move(random));
  MakeReminderWatch();
  StartScenes();
  engine::Log::Info(fmt::format("{} {} started (seed {}, assets in {})", game::kGameTitle,
                                HL_VERSION, seed_, assetRoot_.string()));
  booted_ = true;
  return true;
}

bool App::FindAssets(std::string& error) {
  if (!overrides_.assetRoot.empty()) {
    assetRoot_ = overrides_.assetRoot;
    return true;
  }
  std::optional<fs::path> root = FindAssetRoot(error);
  if (root) assetRoot_ = std::move(*root);
  return root.has_value();
}

bool App::LoadReplay(std::string& error) {
  if (options_.replayFile.empty()) return true;
  ReplayLoad load = app::LoadReplay(options_.replayFile);
  if (!load.replay) {
    error = load.error;
    return false;
  }
  replay_ = std::move(load.replay);
  // A replay plays on the screen and with the seed it was recorded with.
  options_.windowWidth = replay_->header.width;
  options_.windowHeight = replay_->header.height;
  options_.windowGiven = true;
  if (options_.seed && *options_.seed != replay_->header.seed)
    engine::Log::Warning(fmt::format("--seed {} ignored: the replay was recorded with seed {}",
                                     *options_.seed, replay_->header.seed));
  options_.seed = replay_->header.seed;
  return true;
}

bool App::OpenPrefs(std::string& error) {
  prefs_ = std::make_unique<engine::PrefsStore>();
  const fs::path prefsPath = fs::path(options_.dataDir) / "prefs.sqlite3";
  if (prefs_->Open(prefsPath)) return true;
  error = fmt::format("cannot open the preference store {}: {}", prefsPath.string(),
                      prefs_->OpenError());
  return false;
}

bool App::OpenPlatform(std::string& error) {
  SdlPlatform::Options po;
  po.headless = options_.headless;
  po.width = options_.windowWidth;
  po.height = options_.windowHeight;
  po.sizeGiven = options_.windowGiven;
  if (!options_.headless) {
    po.leftAt = ParseWindowSize(prefs_->GetString(kWindowSizeKey, ""));
    po.leftAtPosition = ParseWindowPosition(prefs_->GetString(kWindowPositionKey, ""));
  }
  po.title = game::kGameTitle;
  po.render = overrides_.render;
  po.locales = overrides_.locales;
  platform_ = std::make_unique<SdlPlatform>(po);
  if (platform_->Ok()) return true;
  error = platform_->Error();
  return false;
}

std::unique_ptr<engine::IClock> App::MakeClock() {
  if (overrides_.clock) return std::move(overrides_.clock);
  // Recordings and replays run on a clock that moves with the frames, so that both see the
  // same wall-clock times.
  if (replay_) return std::make_unique<engine::FakeClock>(replay_->header.clockStart);
  if (!options_.recordFile.empty())
    return std::make_unique<engine::FakeClock>(engine::SystemClock().Now());
  return std::make_unique<engine::SystemClock>();
}

void App::MakeEngine(std::unique_ptr<engine::IClock> clock,
                     std::unique_ptr<engine::IRandom> random) {
  engine_ = std::make_unique<engine::Engine>(std::move(clock), std::move(random), platform_.get());
  engine_->SetScreenSize(platform_->ScreenWidth(), platform_->ScreenHeight());
  engine_->SetPrefs(prefs_.get());
  engine_->SetInfo({options_.dataDir, HL_VERSION, options_.dev, options_.adFill});
  engine_->SetAssetRoot(assetRoot_);
  if (!options_.headless)
    if (engine::SurfacePtr icon = LoadWindowIcon(engine_->Assets(), kWindowIconAddress))
      platform_->SetIcon(icon.get());
  if (options_.headless || options_.frames >= 0)
    frameClock_ = std::make_unique<engine::FixedFrameClock>(60);
  else
    frameClock_ = std::make_unique<engine::SteadyFrameClock>();

  engine_->AppEvents().Connect([this](engine::AppEvent e) {
    if (e == engine::AppEvent::QuitRequested) quitDelivered_ = true;
  });
  if (auto* r = platform_->Renderer()) {
    composer_ = std::make_unique<engine::FrameComposer>(*r);
    engine_->SetRenderer([this, r] {
      // The window's pixels may be gone or shown elsewhere in it: draw whatever the frame holds.
      const engine::Letterbox placement = r->Placement();
      if (platform_->Exposures() != exposures_ || !(placement.box == placement_.box)) {
        exposures_ = platform_->Exposures();
        placement_ = placement;
        composer_->Invalidate();
      }
      drew_ = composer_->DrawScenes(engine_->Scenes(), engine_->MainCamera(), kClearColor);
    });
    engine_->SetScreenCapture([r](const fs::path& file) { return r->SaveScreenshot(file); });
  }

  engine::EngineModuleSettings ms;
  ms.renderer = platform_->Renderer();
  ms.rasterCache = CacheDir() / "raster";
  RemovePicturesFromTheDataFolder(ms.rasterCache);
  ms.headless = options_.headless;
  modules_ = std::make_unique<engine::EngineModules>(*engine_, ms);
}

void App::MakeReminderWatch() {
  notifier_ = std::move(overrides_.notifier);
  // Headless, nobody is there to see a notification: tests and tools must not show any.
  if (!notifier_ && !options_.headless)
    notifier_ = std::make_unique<engine::DbusNotifier>(game::kGameTitle, game::kProgramName);
  // A phone's own scheduler shows its reminders itself; the desktop's are in the store.
  if (notifier_ && !platform_->Notifications())
    dueReminders_ = std::make_unique<engine::DueReminders>(*prefs_, *notifier_);
}

fs::path App::CacheDir() const {
  return options_.cacheDir.empty() ? fs::path(options_.dataDir) / "cache"
                                   : fs::path(options_.cacheDir);
}

void App::RemovePicturesFromTheDataFolder(const fs::path& pictures) {
  // Earlier versions kept the pictures among the save data, where they could crowd a save out:
  // with the cache folder elsewhere, they go.
  const fs::path old = fs::path(options_.dataDir) / "cache" / "raster";
  std::error_code ec;
  if (old.lexically_normal() == pictures.lexically_normal() || !fs::is_directory(old, ec) ||
      fs::equivalent(old, pictures, ec))
    return;
  const std::uint64_t freed = engine::RasterCache::RemoveEntries(old);
  // Only folders left empty go: anything else in them is someone's own.
  fs::remove(old, ec);
  fs::remove(old.parent_path(), ec);
  if (freed > 0)
    engine::Log::Info(
        fmt::format("removed the {} bytes of pictures kept in {}; they are now kept "
                    "in {}",
                    freed, old.string(), pictures.string()));
}

void App::StartScenes() {
  game::RegisterGameScenes(*engine_);
  WaitBeforeFirstFrame(game::PreloadLoadingScreen(*engine_));
  engine_->Scenes().LoadSceneNow(0);
}

void App::Step(engine::Micros delta, bool draw) {
  // What arrived while the game was paused comes first, as it happened.
  events_.swap(held_);
  held_.clear();
  platform_->PollEvents(events_);
  events_.insert(events_.end(), injected_.begin(), injected_.end());
  injected_.clear();
  if (replay_) {
    if (replayFrame_ < replay_->frames.size()) {
      const ReplayFrame& f = replay_->frames[replayFrame_++];
      delta = f.delta;
      events_.insert(events_.end(), f.events.begin(), f.events.end());
    }
  }
  recorder_.RecordFrame(delta, events_);
  if (!recorder_.Error().empty() && !recordingFailed_) {
    // A recording that cannot be written is worthless: say so and stop the normal way.
    recordingFailed_ = true;
    engine::Log::Error(recorder_.Error());
    platform_->Quit();
  }
  if (followingClock_) followingClock_->Advance(delta);
  // Loads on worker threads land in the frame after they were asked for, never later: without
  // this a session's loads (and all that follows them) would fall on other frames in its replay.
  if (replay_ || recorder_.IsOpen()) engine::WorkerPool::Instance().WaitIdle();
  for (auto& e : events_) engine_->PushEvent(e);
  if (platform_->ScreenWidth() != engine_->MainCamera().ScreenWidth() ||
      platform_->ScreenHeight() != engine_->MainCamera().ScreenHeight())
    engine_->SetScreenSize(platform_->ScreenWidth(), platform_->ScreenHeight());
  // A new screen size or camera zoom (the game picks its camera for the screen's shape): art
  // loaded from now on is rasterised sharp, and no larger than needed, for it.
  const float zoom =
      float(engine_->MainCamera().ScreenHeight()) / engine_->MainCamera().HalfHeight();
  if (zoom != rasterZoom_) {
    rasterZoom_ = zoom;
    modules_->UpdateRasterScale(*engine_);
  }
  drew_ = false;
  engine_->Frame(delta, draw);
  // Headless frames follow each other without pause: one that changed nothing while pictures
  // are being made waits for the next one (a millisecond at most), so that on one core the
  // start's rasterising is not slowed by frames that draw nothing.
  if (options_.headless && !drew_) engine::WorkerPool::Instance().GiveWay(kGiveWay);
}

void App::Rest(int waitMs) {
  platform_->WaitForEvents(waitMs);
  platform_->PollEvents(held_);
  // A restore just heard brings the game back, which cancels them: nothing to show then.
  if (dueReminders_ && platform_->Paused()) dueReminders_->Look(engine_->Clock().Now());
}

void App::PresentIfDrawn() {
  if (drew_)
    if (auto* r = platform_->Renderer()) r->Present();
}

bool App::ShouldQuit() const {
  return platform_->QuitRequested() || quitDelivered_ ||
         (replay_ && replayFrame_ >= replay_->frames.size());
}

void App::Quit() {
  if (!quitDelivered_ && engine_) engine_->AppEvents().Emit(engine::AppEvent::QuitRequested);
  quitDelivered_ = true;
  KeepWindowPlace();
  if (!recorder_.Close() && !recordingFailed_) {
    recordingFailed_ = true;
    engine::Log::Error(recorder_.Error());
  }
  DumpScene();
}

void App::KeepWindowPlace() {
  if (options_.headless || !platform_ || !prefs_ || windowSizeKept_) return;
  windowSizeKept_ = true;
  const WindowSize size = platform_->WindowPoints();
  if (size.width > 0 && size.height > 0) prefs_->SetString(kWindowSizeKey, WindowSizeText(size));
  if (const auto at = platform_->WindowPosition())
    prefs_->SetString(kWindowPositionKey, WindowPositionText(*at));
}

void App::DumpScene() {
  if (sceneDumped_ || options_.dumpSceneFile.empty() || !engine_) return;
  sceneDumped_ = true;
  std::string error;
  if (!engine::WriteSceneDump(engine_->Scenes(), engine_->MainCamera(), options_.dumpSceneFile,
                              error))
    engine::Log::Error(error);
}

int App::Run() {
  if (!options_.headless && options_.frames < 0 && !replay_) {
    RunPaced();
  } else {
    std::uint64_t frames = 0;
    auto* renderer = platform_->Renderer();
    while (!ShouldQuit()) {
      const bool last = options_.frames >= 0 && frames + 1 >= std::uint64_t(options_.frames);
      if (options_.frames >= 0 && frames >= std::uint64_t(options_.frames)) break;
      Step(frameClock_->NextFrameDelta());
      ++frames;
      const bool lastOfReplay = replay_ && replayFrame_ >= replay_->frames.size();
      if (renderer) {
        // An undrawn frame left the last one on the screen: that is what the picture shows.
        if ((last || lastOfReplay || ShouldQuit()) && !options_.screenshotFile.empty())
          renderer->SaveScreenshot(options_.screenshotFile);
        PresentIfDrawn();
      }
    }
  }
  Quit();
  return recordingFailed_ ? 1 : 0;
}

void App::RunPaced() {
  FramePacer pacer(engine_->TargetFrameRate(), platform_->DisplayRate());
  engine::SteadyFrameClock real;
  real.NextFrameDelta();
  auto* renderer = platform_->Renderer();
  const bool vsync = platform_->VSync();
  while (!ShouldQuit()) {
    pacer.SetUpdateRate(engine_->TargetFrameRate());
    pacer.SetDisplayRate(platform_->DisplayRate());
    const bool paused = platform_->Paused();
    const FramePacer::Plan plan =
        pacer.Advance(real.NextFrameDelta(), platform_->Visible(), paused);
    if (paused) {
      // Minimised or in the background: the game heard Pause and saved, and runs no frame until
      // it hears Resume, as on a phone. The loop only listens, for the restore or a quit, and
      // shows the reminders that fall due meanwhile.
      Rest(kPausedWaitMs);
      real.NextFrameDelta();  // the wait was time away too: nothing to catch up on after it
      continue;
    }
    bool drew = false;
    for (int i = 0; i < plan.steps && !ShouldQuit(); ++i) {
      Step(pacer.NextStep(), plan.draw && i + 1 == plan.steps);
      drew = drew || drew_;
    }
    if (plan.draw && renderer) {
      if (ShouldQuit() && !options_.screenshotFile.empty())
        renderer->SaveScreenshot(options_.screenshotFile);
      if (drew) renderer->Present();
    }
    // With vsync the present has waited for the refresh. Without it (a software renderer), or
    // when nothing was drawn (or nothing changed), the loop sleeps until the next step is due.
    if (drew && vsync) continue;
    if (const engine::Micros wait = pacer.UntilNextStep(); wait > 0)
      SDL_Delay(Uint32((wait + 999) / 1000));
  }
}

}  // namespace app
