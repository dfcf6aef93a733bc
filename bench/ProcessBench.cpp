// The whole program as a player starts it: from the process's start to the first frame (the
// loading screen's), and to the first frame of the game scene on one processor, on the very
// first launch (no rasterised art on disk) and on a later one (warm); and the peak memory of a
// headless run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "GameScene.h"
#include "StartupChild.h"

namespace {

namespace fs = std::filesystem;

void BM_ProcessFirstFrame(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-process";
  fs::remove_all(dir);
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + HL_BINARY +
                          " --headless --frames 1 --data-dir " + dir.string() + " >/dev/null 2>&1";
  for (auto _ : state) {
    int rc = std::system(cmd.c_str());
    if (rc != 0) {
      state.SkipWithError("hamster-laps exited with an error");
      break;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ProcessFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::Short() ? 1 : 10);

// Process start to the game scene's first presented frame at a screen size, on one processor.
// Argument 2: 0 for the first launch ever (an empty data folder each time), 1 for a warm one.
void BM_StartToGameSceneFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const bool warm = state.range(2) != 0;
  const fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-start";
  fs::remove_all(dir);
  if (warm && !bench::RunStartup(dir, w, h, false).ok) {
    state.SkipWithError("the earlier launch failed");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    if (!warm) fs::remove_all(dir);
    const bench::StartupRun run = bench::RunStartup(dir, w, h, true);
    if (!run.ok) {
      state.SkipWithError("the game did not reach its game scene");
      break;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakBytes);
  }
  state.counters["peak_MiB"] = peak / 1048576.0;
  fs::remove_all(dir);
}
// Both launches at both sizes; the short mode starts the small screen only.
void StartArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h", "warm"});
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
    if (bench::Short() && w > 540) continue;
    b->Args({w, h, 0});
    b->Args({w, h, 1});
  }
}
BENCHMARK(BM_StartToGameSceneFrame)
    ->Apply(StartArgs)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::Short() ? 1 : 5);

// A headless run of the game at 1080x2340 up to its game scene and 600 frames (10 s) on: the
// peak resident memory (goal: at most 150 MB), on the first launch and a warm one.
void BM_PeakMemoryHeadless1080x2340(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-memory";
  const int frames = bench::Short() ? 10 : 600;
  double first = 0, warm = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    const bench::StartupRun a = bench::RunStartup(dir, 1080, 2340, false, frames);
    const bench::StartupRun b = bench::RunStartup(dir, 1080, 2340, false, frames);
    if (!a.ok || !b.ok) {
      state.SkipWithError("the game did not reach its game scene");
      break;
    }
    first = a.peakBytes, warm = b.peakBytes;
  }
  state.counters["first_MiB"] = first / 1048576.0;
  state.counters["warm_MiB"] = warm / 1048576.0;
  fs::remove_all(dir);
}
BENCHMARK(BM_PeakMemoryHeadless1080x2340)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
