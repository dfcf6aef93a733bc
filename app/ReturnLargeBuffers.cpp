/*
 * Fixes glibc's mmap threshold at 256 KiB; elsewhere it does nothing.
 */
#include "app/ReturnLargeBuffers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void ReturnLargeBuffersToTheSystem() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace app
