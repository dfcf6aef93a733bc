#pragma once

// Every C-level allocation of the benchmark process (malloc, calloc, realloc and the aligned
// ones, which operator new comes down to), on any thread, is counted, as the frame probe counts
// them from outside (docs/performance.md): SDL's and the libraries' own are among them. Under a
// sanitiser, which owns malloc, only operator new is counted.

#include <cstdint>

namespace bench {

struct Allocations {
  std::uint64_t count = 0, bytes = 0;
};
Allocations AllocationsSoFar();

}  // namespace bench
