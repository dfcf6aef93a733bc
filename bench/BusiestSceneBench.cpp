// One frame of the busiest scene the game makes: fifteen places with hamsters (ten of them
// running, boosted, with their trails), a box dropping and opening on the last place over and
// over, and the amounts of the laps floating up at the goal. Logic alone, and logic with drawing
// through the software renderer at two phone sizes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "DrawList.h"
#include "GameScene.h"
#include "app/App.h"
#include "engine/assets/PictureSizes.h"
#include "engine/core/Instances.h"
#include "engine/core/Workers.h"
#include "engine/render/SceneRenderer.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/boxes/Box.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerData.h"
#include "game/state/SaveText.h"
#include "game/track/HamsterRun.h"
#include "game/track/HamsterRunGroup.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPlaces = 15, kRunners = 10;
constexpr int kBoxPlace = 14;
constexpr int kBoxEvery = 45;  // frames between the box landing and opening

// Level 12 (fifteen places, ten slots), every tutorial step done, ten hamsters saved running at
// points spread round the lap, four resting and a box.
std::string BusiestSave() {
  const auto now = engine::DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60);
  game::PlayerData data(now);
  data.FeatureTip = game::eFeatureTip(495);
  game::SceneData scene(now);
  scene.Money = game::BigFloat(1000000);
  scene.Level = 12;
  struct At {
    engine::Vec2 pos;
    float angle;
    game::eRunState state;
  };
  const At lap[kRunners] = {
      {{4.4f, -2.f}, 0, game::eRunState::StraightUp},
      {{4.4f, 1.f}, 0, game::eRunState::StraightUp},
      {{3.1f, 6.1f}, 45, game::eRunState::UpperCircle},
      {{-1.f, 7.3f}, 100, game::eRunState::UpperCircle},
      {{-4.1f, 4.6f}, 160, game::eRunState::UpperCircle},
      {{-4.4f, 0.5f}, 180, game::eRunState::StraightDown},
      {{-4.4f, -2.5f}, 180, game::eRunState::StraightDown},
      {{-3.1f, -6.1f}, 225, game::eRunState::DownCircle},
      {{1.f, -7.3f}, 280, game::eRunState::DownCircle},
      {{4.1f, -4.6f}, 340, game::eRunState::DownCircle},
  };
  for (int i = 0; i < kPlaces; ++i) {
    game::PlaceSaveState p;
    p.HamsterID = "Hamster1_" + std::to_string(i + 1);
    scene.HamsterHave.push_back(*p.HamsterID);
    if (i < kRunners) {
      p.IsRun = true;
      p.HamsterRunSaveState = {lap[i].pos, {0, 0, lap[i].angle}, lap[i].state};
    } else if (i == kBoxPlace) {
      p.BoxType = game::eBoxType::Common;
      p.HamsterID = "Hamster1_1";
    }
    scene.PlaceState.Set(i, p);
  }
  scene.MaxHamster = "Hamster1_14";
  data.SceneDatas.Set(1, std::move(scene));
  return game::WriteSaveText(data);
}

bool GameUp() {
  return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started() &&
         game::PlaceGroup::Instance().Initializing().IsDone() &&
         game::HamsterRunGroup::Instance().HamsterRuns().size() == std::size_t(kRunners);
}

void Frame(app::App& a) {
  a.Step(16'667);
  a.PresentIfDrawn();
}

// The busiest scene, booted from its save, every runner boosted, run on until the art of every
// size is made and the first amounts float.
std::unique_ptr<app::App> Busiest(const fs::path& dir, int width, int height, bool render,
                                  std::string& error) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "GameSave1.dat") << BusiestSave();
  app::AppOptions o;
  o.dataDir = dir.string();
  o.headless = true;
  o.dev = true;  // the save record in its file
  o.seed = 1;
  o.windowWidth = width;
  o.windowHeight = height;
  app::AppOverrides ov;
  ov.render = render;
  auto a = std::make_unique<app::App>(std::move(o), std::move(ov));
  if (!a->Boot(error)) return nullptr;
  int frame = 0;
  for (; frame < 3600 && !GameUp(); ++frame) {
    Frame(*a);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  if (!GameUp()) {
    const bool started = game::GameSystem::HasInstance() && game::GameSystem::Instance().Started();
    error = "the busiest scene did not come up (started " + std::to_string(started) + ", runners " +
            std::to_string(started ? game::HamsterRunGroup::Instance().HamsterRuns().size() : 0) +
            ", board " + std::to_string(game::PlaceGroup::Instance().Initializing().IsDone()) +
            " " + std::to_string(game::PlaceGroup::Instance().Places().size()) + ")";
    return nullptr;
  }
  for (game::HamsterRun* r : game::HamsterRunGroup::Instance().HamsterRuns())
    r->OnCD(true, game::eCoolDownType::SpeedUpSystem);
  // On until every picture is made at its size and the first laps are paid.
  int quiet = 0;
  for (int i = 0; i < 3600 && (quiet < 10 || i < 600); ++i) {
    Frame(*a);
    engine::MainThreadQueue::Instance().Drain();
    quiet = engine::SizedArt::Pending() == 0 ? quiet + 1 : 0;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return a;
}

// The box on the last place opens; a while later a new one lands there.
void BoxTurn(int frame) {
  if (frame % kBoxEvery != 0) return;
  game::Place& place = *game::PlaceGroup::Instance().Places()[kBoxPlace];
  if (auto* box = dynamic_cast<game::Box*>(place.GetBox())) {
    box->Keep(box->OpenBox());
  } else if (game::Hamster* h = place.GetHamster();
             h && h->GetNowState() == game::eHamsterState::Idle) {
    place.SetHamster(nullptr, true);
    h->MoveOut();
    auto drop = place.CloneBox(game::eBoxType::Common, "Hamster1_1", false);
    drop.Detach();
  }
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

void Teardown(std::unique_ptr<app::App>& a, const fs::path& dir) {
  if (a) a->Quit();
  a.reset();
  // The game's single instances (and their caches of templates of this app's asset store) go
  // with it, as between two tests; the next run boots a fresh game.
  engine::InstanceRegistry::ResetAll();
  fs::remove_all(dir);
}

// Iteration time: one whole frame (logic, and with a renderer its drawing and present).
// Counters: heap allocations (operator new) per frame and the share of frames that allocate;
// drawn, the same frame's draw list as plain SDL calls (raw_ms) and the ratio of the two.
void RunBusiest(benchmark::State& state, int width, int height, bool render) {
  const fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-busiest";
  std::string error;
  auto a = Busiest(dir, width, height, render, error);
  if (!a) {
    Teardown(a, dir);
    state.SkipWithError(error.c_str());
    return;
  }
  auto* real = dynamic_cast<engine::SdlRenderer*>(a->Platform().Renderer());
  std::unique_ptr<bench::DrawListRecorder> rec;
  if (real) rec = std::make_unique<bench::DrawListRecorder>(*real);
  int frame = 0;
  std::int64_t frames = 0, allocating = 0;
  std::uint64_t allocations = 0;
  double gameTotal = 0, rawTotal = 0, limitTotal = 0;
  // The layers that hold still over a second of frames, kept for the cached-layers limit.
  std::unique_ptr<bench::KeptLayers> kept;
  auto record = [&] {
    rec->Ops().clear();
    engine::Engine& e = a->Engine();
    engine::RenderScenes(e.Scenes(), e.MainCamera(), *rec, app::App::kClearColor);
  };
  if (rec) {
    kept = std::make_unique<bench::KeptLayers>(real->Raw(), width, height);
    record();
    const std::vector<bench::DrawOp> first = rec->Ops();
    std::size_t still = first.size();
    for (int i = 0; i < 60; ++i) {
      BoxTurn(++frame);
      Frame(*a);
      record();
      still = std::min(still, bench::CommonOps(first, rec->Ops()));
    }
    kept->Make(rec->Ops(), still);
  }
  const std::uint64_t drawnBefore = a->Composer() ? a->Composer()->FramesDrawn() : 0;
  for (auto _ : state) {
    BoxTurn(++frame);
    const bench::Allocations before = bench::AllocationsSoFar();
    auto start = Clock::now();
    Frame(*a);
    const double took = Seconds(start);
    const bench::Allocations after = bench::AllocationsSoFar();
    state.SetIterationTime(took);
    gameTotal += took;
    allocations += after.count - before.count;
    allocating += after.count != before.count;
    ++frames;
    if (rec) {
      state.PauseTiming();
      record();
      start = Clock::now();
      bench::DrawRaw(real->Raw(), rec->Ops());
      SDL_RenderPresent(real->Raw());
      rawTotal += Seconds(start);
      start = Clock::now();
      kept->Draw(rec->Ops());
      SDL_RenderPresent(real->Raw());
      limitTotal += Seconds(start);
      state.ResumeTiming();
    }
  }
  state.counters["runners"] = double(game::HamsterRunGroup::Instance().HamsterRuns().size());
  state.counters["allocs_per_frame"] =
      double(allocations) / double(std::max<std::int64_t>(1, frames));
  state.counters["allocating_frames"] =
      double(allocating) / double(std::max<std::int64_t>(1, frames));
  if (rec) {
    state.counters["raw_ms"] = rawTotal * 1e3 / double(std::max<std::int64_t>(1, frames));
    state.counters["ratio"] = rawTotal > 0 ? gameTotal / rawTotal : 0;
    state.counters["calls"] = double(rec->Ops().size());
    // Against the same picture drawn by hand with the still layers composited once (goal: at
    // most 1.3).
    state.counters["limit_ms"] = limitTotal * 1e3 / double(std::max<std::int64_t>(1, frames));
    state.counters["ratio_limit"] = limitTotal > 0 ? gameTotal / limitTotal : 0;
    state.counters["still_calls"] = double(kept->Still());
    state.counters["engine_kept_calls"] = double(a->Composer()->KeptCalls());
    state.counters["frames_drawn"] = double(a->Composer()->FramesDrawn() - drawnBefore) /
                                     double(std::max<std::int64_t>(1, frames));
  }
  Teardown(a, dir);
}

void BM_BusiestFrameLogic(benchmark::State& state) {
  RunBusiest(state, 720, 1280, false);
}
BENCHMARK(BM_BusiestFrameLogic)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(bench::Short() ? 0.01 : 2.0);

void BM_BusiestFrameDrawn(benchmark::State& state) {
  RunBusiest(state, int(state.range(0)), int(state.range(1)), true);
}
BENCHMARK(BM_BusiestFrameDrawn)
    ->Args({720, 1280})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(bench::Short() ? 0.01 : 2.0);

}  // namespace
