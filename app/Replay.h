#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformEvent.h"

namespace app {

// A recorded session: what the platform delivered, frame by frame. The format is documented in
// docs/replay.md. Replaying it with its seed, window and clock reproduces the session exactly.
struct ReplayHeader {
  std::uint64_t seed = 0;
  int width = 540, height = 960;
  engine::DateTime clockStart;
};

struct ReplayFrame {
  engine::Micros delta = 0;
  std::vector<engine::PlatformEvent> events;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
};

// Reads a replay; a malformed one is an error naming the file and the line.
struct ReplayLoad {
  std::optional<Replay> replay;
  std::string error;
};
ReplayLoad LoadReplay(const std::filesystem::path& file);

// Writes frames as they happen, so a session that crashes still leaves what led up to it.
class ReplayRecorder {
 public:
  bool Open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error);
  void RecordFrame(engine::Micros delta, const std::vector<engine::PlatformEvent>& events);
  void Close();
  bool IsOpen() const { return out_.is_open(); }

 private:
  std::ofstream out_;
  std::uint64_t frames_ = 0;
};

}  // namespace app
