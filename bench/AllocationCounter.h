#pragma once

// Every operator new of the benchmark process, on any thread, is counted (the replacement
// operators live in AllocationCounter.cpp). C allocations (SDL's own) are not seen here: the
// frame probe counts those from outside (docs/performance.md).

#include <cstdint>

namespace bench {

struct Allocations {
  std::uint64_t count = 0, bytes = 0;
};
Allocations AllocationsSoFar();

}  // namespace bench
