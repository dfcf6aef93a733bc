#include "app/Replay.h"

#include <fmt/format.h>

#include <sstream>

namespace app {
namespace {
constexpr const char* kMagic = "hamster-laps-replay 1";
}

bool ReplayRecorder::Open(const std::filesystem::path& file, const ReplayHeader& h,
                          std::string& error) {
  out_.open(file, std::ios::trunc);
  if (!out_) {
    error = "cannot write the replay file " + file.string();
    return false;
  }
  out_ << kMagic << "\n"
       << "seed " << h.seed << "\n"
       << "window " << h.width << "x" << h.height << "\n"
       << "clock " << h.clockStart.utcMicros << " " << h.clockStart.offsetMinutes << "\n";
  return true;
}

void ReplayRecorder::RecordFrame(engine::Micros delta,
                                 const std::vector<engine::PlatformEvent>& events) {
  if (!out_) return;
  ++frames_;
  out_ << "frame " << delta << "\n";
  for (const auto& e : events) {
    if (auto* a = std::get_if<engine::AppEvent>(&e)) {
      out_ << "app " << engine::ToString(*a) << "\n";
    } else {
      const auto& p = std::get<engine::PointerInput>(e);
      // Nine significant digits round-trip any float exactly.
      out_ << fmt::format("pointer {} {} {:.9g} {:.9g}\n", engine::ToString(p.action), p.pointerId,
                          p.screen.x, p.screen.y);
    }
  }
  // Flushed once a second of play: cheap, and little is lost if the process dies.
  if (frames_ % 60 == 0) out_.flush();
}

void ReplayRecorder::Close() {
  if (out_.is_open()) {
    out_ << "end\n";
    out_.close();
  }
}

ReplayLoad LoadReplay(const std::filesystem::path& file) {
  ReplayLoad r;
  std::ifstream in(file);
  if (!in) {
    r.error = "cannot read the replay file " + file.string();
    return r;
  }
  Replay rep;
  std::string line;
  int lineNo = 0;
  bool ended = false;
  auto fail = [&](const std::string& why) {
    r.error = fmt::format("{}:{}: {}", file.string(), lineNo, why);
    return r;
  };
  if (!std::getline(in, line) || line != kMagic) {
    lineNo = 1;
    return fail("not a replay file (expected \"" + std::string(kMagic) + "\")");
  }
  lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    if (ended) return fail("text after \"end\"");
    std::istringstream ls(line);
    std::string word;
    ls >> word;
    if (word == "seed") {
      if (!(ls >> rep.header.seed)) return fail("bad seed");
    } else if (word == "window") {
      char x = 0;
      if (!(ls >> rep.header.width >> x >> rep.header.height) || x != 'x' ||
          rep.header.width <= 0 || rep.header.height <= 0)
        return fail("bad window size");
    } else if (word == "clock") {
      if (!(ls >> rep.header.clockStart.utcMicros >> rep.header.clockStart.offsetMinutes))
        return fail("bad clock");
    } else if (word == "frame") {
      ReplayFrame f;
      if (!(ls >> f.delta) || f.delta < 0) return fail("bad frame duration");
      rep.frames.push_back(std::move(f));
    } else if (word == "app" || word == "pointer") {
      if (rep.frames.empty()) return fail("event before the first frame");
      std::string name;
      ls >> name;
      if (word == "app") {
        engine::AppEvent a;
        if (!engine::ParseAppEvent(name, a)) return fail("unknown app event '" + name + "'");
        rep.frames.back().events.push_back(a);
      } else {
        engine::PointerInput p;
        if (!engine::ParsePointerAction(name, p.action))
          return fail("unknown pointer action '" + name + "'");
        if (!(ls >> p.pointerId >> p.screen.x >> p.screen.y)) return fail("bad pointer event");
        rep.frames.back().events.push_back(p);
      }
    } else if (word == "end") {
      ended = true;
    } else {
      return fail("unknown line '" + word + "'");
    }
    std::string extra;
    if (ls >> extra) return fail("unexpected '" + extra + "'");
  }
  r.replay = std::move(rep);
  return r;
}

}  // namespace app
