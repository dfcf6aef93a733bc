// How fast the balance simulator plays (docs/balance.md): eight simulated hours of an attentive
// player, the real game headless at 1/60 s a frame, timed on the CPU of the one thread that
// runs it. The short mode (HL_BENCH_SHORT=1) plays one minute and asserts nothing.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "GameScene.h"
#include "Simulation.h"

namespace {

namespace fs = std::filesystem;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Counters: the CPU seconds the run took, and simulated seconds per CPU second.
void BM_SimulateAttentive(benchmark::State& state) {
  const double hours = bench::Short() ? 1.0 / 60 : 8;
  for (auto _ : state) {
    const fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-sim";
    fs::remove_all(dir);
    fs::create_directories(dir);
    sim::SimulationSetup setup;
    setup.policy = *sim::PolicyNamed("attentive");
    setup.hours = hours;
    setup.dataDir = dir;
    const double began = ThreadCpuSeconds();
    std::string error;
    bool ran = false;
    {
      sim::Simulation s(setup);
      ran = s.Run(error);
    }
    const double cpu = ThreadCpuSeconds() - began;
    fs::remove_all(dir);
    if (!ran) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.counters["cpu_s"] = cpu;
    state.counters["simulated_per_cpu_s"] = hours * 3600 / cpu;
  }
}
BENCHMARK(BM_SimulateAttentive)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
