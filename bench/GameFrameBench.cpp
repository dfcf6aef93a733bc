// The game scene's frame in the software renderer (headless, as a machine without a graphics
// card runs it), beside the same draw list issued as plain SDL calls on the same renderer; and
// the heap allocations of steady frames. The draw list is read from whatever the scene holds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "DrawList.h"
#include "GameScene.h"
#include "engine/render/SceneRenderer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

std::vector<std::uint32_t> ReadPixels(SDL_Renderer* r, int w, int h) {
  std::vector<std::uint32_t> px(std::size_t(w) * std::size_t(h));
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
  return px;
}

// The share of pixels whose channels differ by more than a rounding step.
double DifferingShare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8) {
      const int ca = int(a[i] >> shift & 0xff), cb = int(b[i] >> shift & 0xff);
      if (std::abs(ca - cb) > 2) {
        ++differ;
        break;
      }
    }
  return a.empty() ? 0 : double(differ) / double(a.size());
}

// The scene's current draw list.
void Record(app::App& a, bench::DrawListRecorder& rec) {
  rec.Ops().clear();
  engine::Engine& e = a.Engine();
  engine::RenderScenes(e.Scenes(), e.MainCamera(), rec, app::App::kClearColor);
}

// Iteration time: one whole frame of the game (logic, drawing, present). Counters: the same
// frame's draw list as plain SDL calls (raw_ms), the ratio of the two (goal: at most 1.3), the
// calls in the list, and the share of pixels in which the two pictures differ (a check that
// the list is the scene's).
void BM_GameSceneFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-frame";
  fs::remove_all(dir);
  std::string error;
  auto a = bench::GameAtSize(dir, w, h, error);
  if (!a) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto* real = dynamic_cast<engine::SdlRenderer*>(a->Platform().Renderer());
  if (!real) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  SDL_Renderer* raw = real->Raw();
  bench::DrawListRecorder rec(*real);

  // The two pictures of one moment.
  a->Step(16'667);
  const auto engineShot = ReadPixels(raw, w, h);
  Record(*a, rec);
  bench::DrawRaw(raw, rec.Ops());
  const double differing = DifferingShare(engineShot, ReadPixels(raw, w, h));
  SDL_RenderPresent(raw);

  // The layers that hold still over a second of frames, kept for the cached-layers limit.
  bench::KeptLayers kept(raw, w, h);
  Record(*a, rec);
  std::vector<bench::DrawOp> first = rec.Ops();
  std::size_t still = first.size();
  for (int i = 0; i < 60; ++i) {
    bench::Frame(*a);
    Record(*a, rec);
    still = std::min(still, bench::CommonOps(first, rec.Ops()));
  }
  kept.Make(rec.Ops(), still);

  double engineTotal = 0, rawTotal = 0, limitTotal = 0;
  std::int64_t frames = 0;
  const std::uint64_t drawnBefore = a->Composer()->FramesDrawn();
  for (auto _ : state) {
    auto start = Clock::now();
    bench::Frame(*a);
    const double frame = Seconds(start);
    state.SetIterationTime(frame);
    engineTotal += frame;
    state.PauseTiming();
    Record(*a, rec);
    start = Clock::now();
    bench::DrawRaw(raw, rec.Ops());
    SDL_RenderPresent(raw);
    rawTotal += Seconds(start);
    start = Clock::now();
    kept.Draw(rec.Ops());
    SDL_RenderPresent(raw);
    limitTotal += Seconds(start);
    ++frames;
    state.ResumeTiming();
  }
  state.counters["raw_ms"] = rawTotal * 1e3 / double(frames);
  state.counters["ratio"] = rawTotal > 0 ? engineTotal / rawTotal : 0;
  // Against the same picture drawn by hand with the still layers composited once (goal: at
  // most 2 on the main screen); the engine draws nothing in a frame that changes nothing.
  state.counters["limit_ms"] = limitTotal * 1e3 / double(frames);
  state.counters["ratio_limit"] = limitTotal > 0 ? engineTotal / limitTotal : 0;
  state.counters["still_calls"] = double(kept.Still());
  state.counters["frames_drawn"] =
      double(a->Composer()->FramesDrawn() - drawnBefore) / double(frames);
  state.counters["calls"] = double(rec.Ops().size());
  state.counters["triangle_calls"] =
      double(std::count_if(rec.Ops().begin(), rec.Ops().end(), [](const bench::DrawOp& op) {
        return op.kind == bench::DrawOp::Kind::Geometry;
      }));
  // Copies the engine does not draw as plain blits: scaled (no picture at that size; copied from
  // the nearest texel on the software renderer when on the screen, else triangles) or mirrored.
  state.counters["scaled_or_mirrored"] =
      double(std::count_if(rec.Ops().begin(), rec.Ops().end(), [](const bench::DrawOp& op) {
        return op.kind == bench::DrawOp::Kind::Copy &&
               (op.flipX || op.flipY || op.source.w != op.target.w || op.source.h != op.target.h);
      }));
  state.counters["differing_px"] = differing;
  a->Quit();
  a.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_GameSceneFrame)
    ->Args({720, 1280})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(bench::Short() ? 0.01 : 2.0);

// Heap allocations (operator new, any thread) of steady frames of the game scene: goal 0. They
// are counted after the first half minute of play, over 40 s of it (2400 frames), so that the
// autosave's looks and saves (every half minute the record changed) are among them:
// frames_allocating says how many frames allocated at all.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-allocations";
  fs::remove_all(dir);
  std::string error;
  auto a = bench::GameAtSize(dir, 720, 1280, error);
  if (!a) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 100; ++i) a->Step(333'333);  // 33 s of play, the longest steps there are
  for (int i = 0; i < 60; ++i) bench::Frame(*a);
  const int frames = bench::Short() ? 60 : 2400;
  bench::Allocations before{}, after{};
  int allocating = 0;
  for (auto _ : state) {
    before = bench::AllocationsSoFar();
    for (int i = 0; i < frames; ++i) {
      const std::uint64_t count = bench::AllocationsSoFar().count;
      bench::Frame(*a);
      allocating += bench::AllocationsSoFar().count != count;
    }
    after = bench::AllocationsSoFar();
  }
  state.counters["frames"] = frames;
  state.counters["allocs_per_frame"] = double(after.count - before.count) / frames;
  state.counters["bytes_per_frame"] = double(after.bytes - before.bytes) / frames;
  state.counters["frames_allocating"] = allocating;
  a->Quit();
  a.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
