// The replay reader on any bytes: a replay, or an error naming the line. A replay it takes keeps
// the clock within what a save's time can hold, frame after frame.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const app::ReplayLoad load = app::ParseReplay(in, "fuzz.txt");
  if (load.replay.has_value() == !load.error.empty()) std::abort();  // exactly one of the two
  if (!load.replay) return 0;
  // Years 0 to 9999 (UTC), frames of at most a day: the game's clock never leaves them.
  constexpr std::int64_t kEarliest = -62'167'219'200'000'000, kLatest = 253'402'300'799'999'999;
  std::int64_t clock = load.replay->header.clockStart.utcMicros;
  if (clock < kEarliest || clock > kLatest) std::abort();
  for (const app::ReplayFrame& f : load.replay->frames) {
    if (f.delta < 0 || f.delta > 86'400'000'000) std::abort();
    clock += f.delta;
    if (clock > kLatest) std::abort();
  }
  return 0;
}
