/*
 * Writes a play session to a line-based text file and reads such a file back. The text is a fixed
 * first line, three header lines (seed, window, clock), then a line for each frame followed by
 * that frame's events, and a closing "end". The recorder appends as play goes on: Open, then
 * RecordFrame for each step, then Close, with the first write failure kept in error_ for all of
 * them. ParseReplay turns the text back into a Replay and stops at the first line it cannot
 * accept, so whatever RecordFrame writes needs a matching branch there.
 */
#include "app/Replay.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "app/CommandLine.h"

namespace app {
namespace {
// The parser compares the whole first line with this text, so changing it makes existing
// recordings unreadable.
constexpr const char* kMagic = "hamster-laps-replay 1";
// Years 0 to 9999 (UTC): what a save's time can hold. The clock stays within them from its start
// through the last frame.
constexpr std::int64_t kEarliestClock = -62'167'219'200'000'000;
constexpr std::int64_t kLatestClock = 253'402'300'799'000'000;  // 9999-12-31T23:59:59Z
// A recorded frame is one step of the main loop, a small fraction of a second; a day is far
// beyond any, and keeps the clock's sums small.
constexpr engine::Micros kLongestFrame = 86'400'000'000;
}  // namespace

bool ReplayRecorder::Open(const std::filesystem::path& file, const ReplayHeader& h,
                          std::string& error) {
  file_ = file;
  error_.clear();
  out_.open(file, std::ios::trunc);
  if (!out_) {
    error = fmt::format("cannot write the replay file {}: {}", file.string(), std::strerror(errno));
    return false;
  }
  out_ << kMagic << "\n"
       << "seed " << h.seed << "\n"
       << "window " << h.width << "x" << h.height << "\n"
       << "clock " << h.clockStart.utcMicros << " " << h.clockStart.offsetMinutes << "\n";
  // The header must be on disk: a recording without it cannot be replayed at all.
  out_.flush();
  // The stream buffers its output, so a full disk may show only at the flush; checking earlier
  // could miss it.
  Check();
  if (!error_.empty()) {
    error = error_;
    out_.close();
    return false;
  }
  return true;
}

// Keeps the first failure and ignores later ones. It reads errno, so call it straight after the
// write or flush it is to judge.
void ReplayRecorder::Check() {
  if (out_ || !error_.empty()) return;
  error_ = fmt::format("the replay file {} could not be written: {}", file_.string(),
                       errno ? std::strerror(errno) : "write failed");
}

// Once the stream has failed, later frames are skipped without a word; Close still runs Check and
// so returns false.
void ReplayRecorder::RecordFrame(engine::Micros delta,
                                 const std::vector<engine::PlatformEvent>& events) {
  if (!out_) return;
  ++frames_;
  out_ << "frame " << delta << "\n";
  // Events carry no frame number: they belong to the nearest "frame" line above, so that line has
  // to be written first.
  for (const auto& e : events) {
    if (auto* a = std::get_if<engine::AppEvent>(&e)) {
      out_ << "app " << engine::ToString(*a) << "\n";
    } else if (auto* k = std::get_if<engine::KeyInput>(&e)) {
      out_ << "key " << k->key << "\n";
    } else if (auto* w = std::get_if<engine::WheelInput>(&e)) {
      out_ << fmt::format("wheel {:.9g} {:.9g} {:.9g}\n", w->screen.x, w->screen.y, w->notches);
    } else {
      // The last alternative is assumed here: an event type added to the variant without its own
      // branch would make std::get throw.
      const auto& p = std::get<engine::PointerInput>(e);
      // Nine significant digits round-trip any float exactly.
      out_ << fmt::format("pointer {} {} {:.9g} {:.9g}\n", engine::ToString(p.action), p.pointerId,
                          p.screen.x, p.screen.y);
    }
  }
  // Flushed once a second of play: cheap, and little is lost if the process dies.
  if (frames_ % 60 == 0) {
    out_.flush();
    Check();
  }
}

// With nothing open it writes nothing and only tells whether error_ is empty, so a second call
// gives the same answer as the first.
bool ReplayRecorder::Close() {
  if (out_.is_open()) {
    out_ << "end\n";
    out_.flush();
    Check();
    out_.close();
  }
  return error_.empty();
}

ReplayLoad LoadReplay(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    ReplayLoad r;
    r.error = "cannot read the replay file " + file.string();
    return r;
  }
  return ParseReplay(in, file.string());
}

// The first word of each line picks a branch, which reads its own fields from the line. The "end"
// line is not required, so the recording of a run that died still loads with the frames that
// reached the disk.
ReplayLoad ParseReplay(std::istream& in, const std::string& source) {
  ReplayLoad r;
  Replay rep;
  std::string line;
  int lineNo = 0;
  bool ended = false;
  // The header's lines, each once and before the first frame: a recording cut inside its
  // header would otherwise replay on made-up values.
  bool seed = false, window = false, clock = false;
  std::int64_t clockAt = 0;  // the wall clock at the end of the frames so far
  // Sets only the error and returns a copy of r, whose replay is still empty: a caller gets a
  // whole replay or none.
  auto fail = [&](const std::string& why) {
    r.error = fmt::format("{}:{}: {}", source, lineNo, why);
    return r;
  };
  if (!std::getline(in, line) || line != kMagic) {
    lineNo = 1;
    return fail("not a replay file (expected \"" + std::string(kMagic) + "\")");
  }
  lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    // Skipped lines still count in lineNo, so errors point at the real line; they are also allowed
    // after "end".
    if (line.empty() || line[0] == '#') continue;
    if (ended) return fail("text after \"end\"");
    std::istringstream ls(line);
    std::string word;
    ls >> word;
    const bool headerWord = word == "seed" || word == "window" || word == "clock";
    if (headerWord && !rep.frames.empty()) return fail("\"" + word + "\" after the first frame");
    if ((word == "seed" && seed) || (word == "window" && window) || (word == "clock" && clock))
      return fail("a second \"" + word + "\" line");
    if (word == "seed") {
      std::string digits;
      ls >> digits;
      // Reading straight into an unsigned number would accept "-1" and wrap it to
      // 18446744073709551615.
      const auto n = ParseWholeNumber(digits, std::numeric_limits<std::uint64_t>::max());
      if (!n) return fail("bad seed '" + digits + "'");
      rep.header.seed = *n;
      seed = true;
    } else if (word == "window") {
      char x = 0;
      // For "540x960" the first number stops at the x, the char takes it, and the second number
      // reads 960. Each side must be 1 to 99999.
      if (!(ls >> rep.header.width >> x >> rep.header.height) || x != 'x' ||
          rep.header.width <= 0 || rep.header.height <= 0 || rep.header.width > 99999 ||
          rep.header.height > 99999)
        return fail("bad window size");
      window = true;
    } else if (word == "clock") {
      if (!(ls >> rep.header.clockStart.utcMicros >> rep.header.clockStart.offsetMinutes))
        return fail("bad clock");
      if (std::abs(rep.header.clockStart.offsetMinutes) > engine::kMaxOffsetMinutes)
        return fail(fmt::format("the clock's offset {} is beyond ±{} minutes",
                                rep.header.clockStart.offsetMinutes, engine::kMaxOffsetMinutes));
      if (rep.header.clockStart.utcMicros < kEarliestClock ||
          rep.header.clockStart.utcMicros > kLatestClock)
        return fail("the clock's start is beyond the years 0 to 9999");
      clockAt = rep.header.clockStart.utcMicros;
      clock = true;
    } else if (word == "frame") {
      // The first frame closes the header, so clockAt holds the recorded start before any duration
      // is added to it.
      if (!seed || !window || !clock)
        return fail(fmt::format("the header has no \"{}\" line (the recording was cut short?)",
                                !seed     ? "seed"
                                : !window ? "window"
                                          : "clock"));
      ReplayFrame f;
      if (!(ls >> f.delta) || f.delta < 0) return fail("bad frame duration");
      if (f.delta > kLongestFrame)
        return fail(fmt::format("the frame's duration {} is more than a day ({} microseconds)",
                                f.delta, kLongestFrame));
      // No overflow: the clock is at most kLatestClock and the frame at most a day.
      clockAt += f.delta;
      // A start 10000 microseconds before kLatestClock followed by a frame of 16667 is refused,
      // being 6667 past the end.
      if (clockAt > kLatestClock) return fail("the clock passes the end of the year 9999");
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
    } else if (word == "wheel") {
      // Recordings from before the wheel have no such lines: nothing else changed.
      if (rep.frames.empty()) return fail("event before the first frame");
      engine::WheelInput w;
      if (!(ls >> w.screen.x >> w.screen.y >> w.notches) || !std::isfinite(w.screen.x) ||
          !std::isfinite(w.screen.y) || !std::isfinite(w.notches))
        return fail("bad wheel event");
      rep.frames.back().events.push_back(w);
    } else if (word == "key") {
      if (rep.frames.empty()) return fail("event before the first frame");
      std::string name;
      ls >> name;
      const char key = name.size() == 1 ? engine::KeyFromChar(name[0]) : 0;
      // The character must come back from KeyFromChar unchanged; a missing or longer name gives 0
      // and is refused too.
      if (!key || key != name[0])
        return fail("bad key '" + name + "' (a lower-case letter or a digit)");
      rep.frames.back().events.push_back(engine::KeyInput{key});
    } else if (word == "end") {
      // Reading goes on after this, so that any text that follows is reported.
      ended = true;
    } else {
      return fail("unknown line '" + word + "'");
    }
    std::string extra;
    // Catches what a branch left unread: "frame 16.5" reads 16 as the duration, then fails on
    // ".5".
    if (ls >> extra) return fail("unexpected '" + extra + "'");
  }
  // Needed for a file without frames, which never reaches the same check in the "frame" branch.
  if (!seed || !window || !clock)
    return fail(fmt::format("the header has no \"{}\" line (the recording was cut short?)",
                            !seed     ? "seed"
                            : !window ? "window"
                                      : "clock"));
  r.replay = std::move(rep);
  return r;
}

}  // namespace app
