#pragma once

// Start-up as a player sees it, from the process's start to the first presented frame of the
// game scene (not the loading screen's). The benchmark starts its own binary again with
// kStartupChildFlag: the child boots the game headless, runs frames until the game scene is up,
// presents that frame and writes one byte to the pipe it was given. The parent times from
// before it starts the process to that byte.

#include <filesystem>

namespace bench {

inline constexpr const char* kStartupChildFlag = "--startup-child";

// argv: data folder, width, height, the pipe's file descriptor, frames to run after the first
// game scene frame before the peak memory is written to the pipe as text. Returns the exit code.
int RunStartupChild(int argc, char** argv);

struct StartupRun {
  bool ok = false;
  double seconds = 0;    // process start to the game scene's first frame
  double peakBytes = 0;  // the child's peak resident memory, `framesAfter` frames later
};
// Starts the child on one processor (when `oneCore`) and waits for its byte and its end.
StartupRun RunStartup(const std::filesystem::path& dataDir, int width, int height, bool oneCore,
                      int framesAfter = 0);

}  // namespace bench
