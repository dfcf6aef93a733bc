// Cost of one frame of the scheduler with the load a busy board gives it.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/core/Task.h"

namespace {

using namespace engine;

std::unique_ptr<Engine> MakeEngine() {
  return std::make_unique<Engine>(std::make_unique<FakeClock>(DateTime{}),
                                  std::make_unique<SeededRandom>(1));
}

Task<void> Runner(int& laps) {
  for (;;) {
    co_await NextFrame();
    ++laps;
  }
}

// 1000 repeating timers of mixed periods and 200 coroutines resumed every frame.
void BM_SchedulerFrame(benchmark::State& state) {
  auto e = MakeEngine();
  int fired = 0, laps = 0;
  for (int i = 0; i < 1000; ++i) e->GetScheduler().Every(0.01 * (1 + i % 50), [&] { ++fired; });
  std::vector<Handle> routines;
  for (int i = 0; i < 200; ++i) routines.push_back(Runner(laps).Detach());
  for (auto _ : state) e->Frame(16'667);
  benchmark::DoNotOptimize(fired + laps);
  state.counters["timers_fired_per_frame"] =
      benchmark::Counter(double(fired) / double(state.iterations()));
}
BENCHMARK(BM_SchedulerFrame);

}  // namespace
