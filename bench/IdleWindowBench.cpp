// What a visible window on an unchanging main screen costs: the whole program in its own
// process, windowed (a virtual display where there is one, SDL's dummy video driver otherwise),
// left alone on its game scene. Goal: at most 2 % of a core, and no frame presented.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "GameScene.h"
#include "IdleWindowChild.h"
#include "app/QuitSignals.h"

namespace bench {
namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

int RunIdleWindowChild(int argc, char** argv) {
  if (argc != 4) return 2;
  app::InstallQuitSignals();
  app::AppOptions o = HeadlessOptions(argv[0]);
  o.headless = false;
  o.windowGiven = true;
  const int fd = std::atoi(argv[1]);
  const double warm = std::atof(argv[2]), measured = std::atof(argv[3]);
  app::App a(o);
  std::string error;
  if (!a.Boot(error) || !a.Composer()) return 1;
  double cpu = 0;
  std::uint64_t frames = 0;
  // The loop is the game's own (App::Run); this thread only watches it and then asks it to quit
  // as a service manager would.
  std::thread watch([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(warm));
    const double cpu0 = CpuSeconds();
    const std::uint64_t frames0 = a.Composer()->FramesDrawn();
    std::this_thread::sleep_for(std::chrono::duration<double>(measured));
    cpu = CpuSeconds() - cpu0;
    frames = a.Composer()->FramesDrawn() - frames0;
    kill(getpid(), SIGTERM);
  });
  a.Run();
  watch.join();
  const std::string report = std::to_string(cpu) + " " + std::to_string(frames);
  return write(fd, report.data(), report.size()) == ssize_t(report.size()) ? 0 : 1;
}

namespace {

namespace fs = std::filesystem;

// Iteration time: the measured stretch. Counters: the share of one core the process used in it
// (all its threads), and the frames it drew and presented.
void BM_IdleVisibleWindow(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-idle";
  fs::remove_all(dir);
  const double warm = Short() ? 3 : 8, measured = Short() ? 1 : 30;
  double cpu = 0, frames = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      // A virtual display where one is present; otherwise the dummy driver's window.
      if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      const std::string fd = std::to_string(fds[1]), d = dir.string();
      const std::string w = std::to_string(warm), m = std::to_string(measured);
      execl("/proc/self/exe", "hamster-laps-bench", kIdleWindowChildFlag, d.c_str(), fd.c_str(),
            w.c_str(), m.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string report;
    char buffer[64];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
      report.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    if (pid < 0 || report.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the windowed game failed");
      break;
    }
    char* end = nullptr;
    cpu = std::strtod(report.c_str(), &end);
    frames = std::strtod(end, nullptr);
    state.SetIterationTime(measured);
  }
  state.counters["core_share_pct"] = cpu / measured * 100;
  state.counters["frames_presented"] = frames;
  fs::remove_all(dir);
}
BENCHMARK(BM_IdleVisibleWindow)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace bench
