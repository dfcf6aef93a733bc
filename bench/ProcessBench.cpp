// The whole program from a cold process start to its first frame, as a player launching it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_ProcessFirstFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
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
BENCHMARK(BM_ProcessFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
