#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/QuitSignals.h"
#include "game/core/GameInfo.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures are decoded and rasterised into large buffers that live briefly. glibc raises its
  // mmap threshold after such a buffer is freed and then serves the next ones from its heaps,
  // which keep the memory once they are freed: a fixed threshold hands every large buffer back.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  std::fputs(parsed.out.c_str(), stdout);
  std::fputs(parsed.err.c_str(), stderr);
  if (!parsed.options) return parsed.exitCode;

  app::InstallQuitSignals();
  app::App application(*parsed.options);
  std::string error;
  if (!application.Boot(error)) {
    std::fprintf(stderr, "%s: %s\n", game::kProgramName, error.c_str());
    return 1;
  }
  return application.Run();
}
