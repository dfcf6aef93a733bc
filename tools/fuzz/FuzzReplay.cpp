// The replay reader on any bytes: a replay, or an error naming the line.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const app::ReplayLoad load = app::ParseReplay(in, "fuzz.txt");
  if (load.replay.has_value() == !load.error.empty()) std::abort();  // exactly one of the two
  return 0;
}
