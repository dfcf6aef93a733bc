/*
 * Measures a launch in a fresh process, with the two sides joined by a pipe. RunStartup forks and
 * executes this same binary, and RunStartupChild boots the game there. The child sends one byte at
 * the game scene's first frame, then its peak memory as text, then closes its end. The parent
 * takes the time at the byte, reads the text up to end of file and collects the exit status.
 */
#include "StartupChild.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "GameScene.h"
#include "app/ReturnLargeBuffers.h"
#include "engine/core/Log.h"

namespace bench {

namespace {

// This process's peak resident memory (its own since it started, unlike getrusage's figure for
// a child, which counts the parent's pages it was forked with).
double PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The figure is in kB and atof stops at the unit: "VmHWM: 2048 kB" gives 2097152 bytes.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) * 1024.0;
  return 0;
}

}  // namespace

int RunStartupChild(int argc, char** argv) {
  if (argc != 5) return 2;
  app::ReturnLargeBuffersToTheSystem();  // as the game's main() does
  const int fd = std::atoi(argv[3]);
  const int more = std::atoi(argv[4]);
  engine::Log::SetStderrEnabled(false);  // the benchmark's own report stays readable
  app::App a(HeadlessOptions(argv[0], std::atoi(argv[1]), std::atoi(argv[2])));
  std::string error;
  if (!a.Boot(error) || !RunToGameScene(a, error)) {
    engine::Log::Error(error);
    return 1;
  }
  const char done = '1';
  // Sent before the extra frames, so they don't count towards the measured time.
  if (write(fd, &done, 1) != 1) return 1;
  for (int i = 0; i < more; ++i) Frame(a);
  const std::string peak = std::to_string(PeakResidentBytes());
  if (write(fd, peak.data(), peak.size()) != ssize_t(peak.size())) return 1;
  close(fd);
  a.Quit();
  return 0;
}

StartupRun RunStartup(const std::filesystem::path& dataDir, int width, int height, bool oneCore,
                      int framesAfter) {
  StartupRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  const std::string w = std::to_string(width), h = std::to_string(height);
  const std::string fd = std::to_string(fds[1]), dir = dataDir.string();
  const std::string more = std::to_string(framesAfter);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (oneCore) {
      // The first processor this process may run on.
      cpu_set_t allowed, one;
      CPU_ZERO(&one);
      if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
          if (CPU_ISSET(c, &allowed)) {
            CPU_SET(c, &one);
            // The affinity survives exec, so the whole game, threads included, stays on this
            // processor.
            sched_setaffinity(0, sizeof one, &one);
            break;
          }
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl("/proc/self/exe", "hamster-laps-bench", kStartupChildFlag, dir.c_str(), w.c_str(),
          h.c_str(), fd.c_str(), more.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit leaves the parent's copied exit handlers and buffers
    // alone.
    _exit(127);
  }
  // While the parent held this end open, the read loop below would never see end of file.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return run;
  }
  char byte = 0;
  // Blocks until the first frame; a child that ends earlier gives 0 and so a failed run.
  const bool got = read(fds[0], &byte, 1) == 1;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string peak;
  char buffer[64];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) peak.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.peakBytes = std::atof(peak.c_str());
  run.ok = got && !peak.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace bench
