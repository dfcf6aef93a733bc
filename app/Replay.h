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
// The same from text already read; `source` stands for the file in the errors.
ReplayLoad ParseReplay(std::istream& in, const std::string& source);

// Writes frames as they happen, so a session that crashes still leaves what led up to it.
class ReplayRecorder {
 public:
  bool Open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error);
  void RecordFrame(engine::Micros delta, const std::vector<engine::PlatformEvent>& events);
  // Ends the recording; false when it (or any write before) failed.
  bool Close();
  bool IsOpen() const { return out_.is_open(); }
  // Why the recording stopped being written (a full disk); empty while it is fine.
  const std::string& Error() const { return error_; }

 private:
  void Check();
  std::ofstream out_;
  std::filesystem::path file_;
  std::string error_;
  std::uint64_t frames_ = 0;
};

}  // namespace app
