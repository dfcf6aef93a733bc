#pragma once

namespace app {

// Pictures are decoded and rasterised into large buffers that live briefly. glibc raises its
// mmap threshold after such a buffer is freed and then serves the next ones from its heaps,
// which keep the memory once they are freed: a fixed threshold hands every large buffer back.
// Called first thing by the program (and by anything that runs the game as the program does).
void ReturnLargeBuffersToTheSystem();

}  // namespace app
