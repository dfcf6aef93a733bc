/*
 * Runs a child mode when the first argument names one, its result becoming the exit code, and
 * otherwise the registered benchmarks.
 */
#include <benchmark/benchmark.h>

#include <cstring>

#include "IdleWindowChild.h"
#include "StartupChild.h"

int main(int argc, char** argv) {
  // The start-up benchmarks start this program again as the game (StartupChild.h).
  if (argc > 1 && std::strcmp(argv[1], bench::kStartupChildFlag) == 0)
    return bench::RunStartupChild(argc - 2, argv + 2);
  if (argc > 1 && std::strcmp(argv[1], bench::kIdleWindowChildFlag) == 0)
    return bench::RunIdleWindowChild(argc - 2, argv + 2);
  // Removes the flags it knows from argc and argv, so anything left is unrecognised; the child
  // flags must be matched before this.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
