/*
 * Turns argv into a ParseResult that holds either the options or text to print. The library
 * gathers the flags, while numbers, hours and the window size stay raw text for stricter checks
 * made after its parse. Those checks throw CLI::ValidationError, so a bad value ends in the same
 * handler as the library's own complaints, with exit code 2. The folders are worked out last, the
 * cache before the data folder, because the cache's place depends on whether --data-dir was given.
 * The helpers that take environment values as arguments look nothing up themselves, so any
 * environment can be passed to them.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <regex>
#include <sstream>
#include <vector>

#include "game/core/GameInfo.h"
#include "game/services/AdFill.h"

namespace app {
namespace fs = std::filesystem;

namespace {
// Accepts null, which getenv gives for an unset variable; null, empty and relative values all
// count as not absolute.
bool Absolute(const char* path) {
  return path && path[0] == '/';
}

// The user's home folder as the system's user database has it, "" when it has none.
std::string UserDatabaseHome() {
  // The system may answer -1 for no fixed limit, hence the fallback size. Either size is only a
  // first guess: the loop below doubles the buffer for as long as the entry does not fit.
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
    buffer.resize(buffer.size() * 2);
  // The entry's strings point into buffer, so the home is copied into the returned string before
  // buffer goes. A user without an entry leaves found null.
  return found && found->pw_dir ? found->pw_dir : "";
}
}  // namespace

std::optional<std::string> DefaultDataDirFor(const char* xdgDataHome, const char* home,
                                             const char* userHome) {
  if (Absolute(xdgDataHome)) return (fs::path(xdgDataHome) / game::kProgramName).string();
  // The first absolute path wins: HOME, then the user database. A relative one would move the save
  // data with the folder the program is started from, so it counts as missing. With home /home/u
  // the result is /home/u/.local/share/ plus the program's name.
  const char* base = Absolute(home) ? home : Absolute(userHome) ? userHome : nullptr;
  if (!base) return std::nullopt;
  return (fs::path(base) / ".local" / "share" / game::kProgramName).string();
}

std::optional<std::string> DefaultDataDir() {
  // Held in a local so that the pointer passed below stays valid during the call.
  const std::string userHome = UserDatabaseHome();
  return DefaultDataDirFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                           userHome.empty() ? nullptr : userHome.c_str());
}

std::string CacheDirFor(std::string_view dataDirFlag, const char* xdgCacheHome, const char* home) {
  // A --data-dir of /tmp/a gives /tmp/a/cache, with no program name added, as the folder is
  // already this game's own.
  if (!dataDirFlag.empty()) return std::string(dataDirFlag) + "/cache";
  if (xdgCacheHome && xdgCacheHome[0] == '/')
    return std::string(xdgCacheHome) + "/" + game::kProgramName;
  // Unlike the data folder, the cache always gets a path: without a home it falls under the
  // current folder.
  return std::string(home && *home ? home : ".") + "/.cache/" + game::kProgramName;
}

std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t most) {
  // A lone "0" passes, but "" and "007" do not, so no number can be taken for octal.
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : text) {
    // Signs, spaces and decimal points stop here too, as only the ten digits pass.
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = std::uint64_t(c - '0');
    if (n > (most - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

namespace {
std::uint64_t WholeNumberFlag(const char* flag, const std::string& text, std::uint64_t most,
                              const char* what) {
  // Throws instead of returning an error, so callers inside the parse's try block need no check of
  // their own.
  if (auto n = ParseWholeNumber(text, most)) return *n;
  throw CLI::ValidationError(
      flag, fmt::format("expected {} from 0 to {} in plain digits, got '{}'", what, most, text));
}
// Hours as people write them: digits with an optional decimal fraction ("8", "0.5").
double HoursFlag(const std::string& text) {
  // The pattern shuts out signs, exponents and forms such as ".5" or "inf", and its limit of four
  // whole digits keeps std::stod within range. "0" and "0.0" still match, so the test for hours
  // above 0 is needed as well.
  static const std::regex re(R"(^[0-9]{1,4}(\.[0-9]{1,6})?$)");
  if (std::regex_match(text, re)) {
    const double hours = std::stod(text);
    if (hours > 0 && hours <= kSimulateMostHours) return hours;
  }
  throw CLI::ValidationError(
      "--hours",
      fmt::format("expected a number of hours above 0 and at most {} (such as 8 or 0.5), got '{}'",
                  kSimulateMostHours, text));
}

// The simulation's flags, checked together: each of its own needs --simulate, and the
// simulation needs its hours and its CSV file.
void ReadSimulateFlags(AppOptions& o, bool simulate, const std::string& hours,
                       const std::string& csv, const std::string& replayMinute,
                       const std::string& replayDir) {
  // Without --simulate its companion flags are refused, not ignored, so a forgotten --simulate
  // does not start the ordinary game.
  if (!simulate) {
    for (const auto& [flag, value] :
         {std::pair{"--hours", &hours}, std::pair{"--csv", &csv},
          std::pair{"--replay-minute", &replayMinute}, std::pair{"--replay-dir", &replayDir}})
      if (!value->empty()) throw CLI::ValidationError(flag, "only goes with --simulate");
    return;
  }
  // The caller must have filled o.simulate and its policy before this call.
  SimulateOptions& s = *o.simulate;
  if (std::find(kSimulatePolicies.begin(), kSimulatePolicies.end(), s.policy) ==
      kSimulatePolicies.end())
    throw CLI::ValidationError("--simulate",
                               fmt::format("expected a policy among {}, got '{}'",
                                           fmt::join(kSimulatePolicies, ", "), s.policy));
  if (hours.empty()) throw CLI::ValidationError("--simulate", "needs --hours H");
  if (csv.empty()) throw CLI::ValidationError("--simulate", "needs --csv FILE");
  s.hours = HoursFlag(hours);
  s.csvFile = csv;
  // The two differ in emptiness exactly when one was given without the other.
  if (replayMinute.empty() != replayDir.empty())
    throw CLI::ValidationError("--replay-minute", "and --replay-dir go together");
  if (!replayMinute.empty()) {
    // Minutes count from 0: 8 hours make 480 minutes, the last being 479. A time under one minute
    // truncates to 0, and last then stays 0 instead of wrapping round.
    const auto minutes = std::uint64_t(s.hours * 60);
    const std::uint64_t last = minutes > 0 ? minutes - 1 : 0;
    s.replayMinute = int(
        WholeNumberFlag("--replay-minute", replayMinute, last, "a minute of the simulated time"));
    s.replayDir = replayDir;
  }
  // Lists the options a simulation cannot honour; --data-dir and --seed are left out because it
  // takes them. A new option of the ordinary game has to be added here, or a simulation will
  // accept it without a word.
  if (o.headless || o.frames >= 0 || !o.replayFile.empty() || !o.recordFile.empty() ||
      !o.screenshotFile.empty() || !o.dumpSceneFile.empty() || o.dev || !o.adFill.empty() ||
      o.windowGiven)
    throw CLI::ValidationError(
        "--simulate",
        "runs headless on its own screen and clock: it takes only --data-dir, --seed, --hours, "
        "--csv, --replay-minute and --replay-dir");
}
}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  CLI::App cli{std::string(game::kGameTitle) + ": an idle merge game about hamsters running laps",
               game::kProgramName};
  AppOptions o;
  // The options below are bound to these strings by reference, so they must live until the parse
  // is done.
  std::string window, frames, seed;
  std::string simulate, hours, csv, replayMinute, replayDir;
  cli.set_version_flag("--version", std::string(game::kProgramName) + " " + HL_VERSION);
  cli.add_option("--data-dir", o.dataDir, "Folder for the save data and the log")->type_name("DIR");
  cli.add_flag("--headless", o.headless, "No window and no audio device");
  // The option's handle is kept because it tells, after the parse, whether the flag was given at
  // all.
  auto* framesOpt = cli.add_option("--frames", frames, "Run N frames at a fixed 1/60 s, then quit")
                        ->type_name("N");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source")->type_name("N");
  cli.add_option(
         "--window", window,
         "Window size in pixels; default: the size it was left at, else the largest 9:16 the "
         "screen holds (540x960 headless)")
      ->type_name("WxH");
  cli.add_option("--replay", o.replayFile, "Replay the pointer events recorded in FILE")
      ->type_name("FILE");
  cli.add_option("--record", o.recordFile, "Record the pointer events to FILE")->type_name("FILE");
  cli.add_option("--screenshot", o.screenshotFile, "Write the last frame to FILE as PNG")
      ->type_name("FILE");
  cli.add_option("--dump-scene", o.dumpSceneFile,
                 "When quitting, write every scene object to FILE as JSON (docs in the README)")
      ->type_name("FILE");
  cli.add_flag("--dev", o.dev,
               "Development mode: the save record in editable files in the data folder, "
               "rewards without adverts and the development keys (README)");
  cli.add_option("--ad-fill", o.adFill,
                 std::string("How the house advert fills a request: ") + game::AdFill::Usage)
      ->type_name("FILL");
  auto* simulateOpt =
      cli.add_option("--simulate", simulate,
                     fmt::format("Play no game: simulate a player ({}) on the real game, headless "
                                 "and as fast as it runs, into --csv (docs/balance.md)",
                                 fmt::join(kSimulatePolicies, ", ")))
          ->type_name("POLICY");
  cli.add_option("--hours", hours, "With --simulate: the simulated time")->type_name("H");
  cli.add_option("--csv", csv, "With --simulate: where its figures go, one row a minute")
      ->type_name("FILE");
  cli.add_option("--replay-minute", replayMinute,
                 "With --simulate: write a replay of this simulated minute into --replay-dir")
      ->type_name("M");
  cli.add_option("--replay-dir", replayDir,
                 "With --replay-minute: the folder for the replay and the record it starts from")
      ->type_name("DIR");

  ParseResult r;
  std::ostringstream out, err;
  try {
    cli.parse(argc, argv);
    if (!window.empty()) {
      std::smatch m;
      // Each side has two to five digits and no leading zero, so 10 to 99999, which std::stoi
      // reads without overflow. "540x960" gives width 540 and height 960.
      static const std::regex re(R"(^([1-9][0-9]{1,4})x([1-9][0-9]{1,4})$)");
      if (!std::regex_match(window, m, re))
        throw CLI::ValidationError("--window",
                                   "expected WxH such as 540x960, got '" + window + "'");
      o.windowWidth = std::stoi(m[1]);
      o.windowHeight = std::stoi(m[2]);
      o.windowGiven = true;
    }
    // Read by hand: the library's own reading takes "-1" as 2^64-1 and "010" as octal.
    if (*framesOpt)
      o.frames =
          int(WholeNumberFlag("--frames", frames, std::uint64_t(std::numeric_limits<int>::max()),
                              "a number of frames"));
    // Without the flag o.seed stays empty, which App::Boot takes as leave to draw a random seed.
    if (*seedOpt)
      o.seed = WholeNumberFlag("--seed", seed, std::numeric_limits<std::uint64_t>::max(),
                               "a whole number");
    // Parsed only to reject a bad value early; the option itself stays text.
    if (!o.adFill.empty() && !game::AdFill::Parse(o.adFill))
      throw CLI::ValidationError(
          "--ad-fill", std::string("expected ") + game::AdFill::Usage + ", got '" + o.adFill + "'");
    if (!o.replayFile.empty() && !o.recordFile.empty())
      throw CLI::ValidationError("--replay", "cannot be used together with --record");
    // Has to come before ReadSimulateFlags, which dereferences o.simulate.
    if (*simulateOpt) {
      o.simulate.emplace();
      o.simulate->policy = simulate;
    }
    // Called without --simulate as well, to catch companion flags given alone.
    ReadSimulateFlags(o, bool(*simulateOpt), hours, csv, replayMinute, replayDir);
  } catch (const CLI::CallForHelp&) {
    // Help and version requests are also ParseErrors in the library, so their handlers must stand
    // before the general one, or asking for help would end as a usage error.
    r.out = cli.help();
    return r;
  } catch (const CLI::CallForVersion&) {
    r.out = cli.version() + "\n";
    return r;
  } catch (const CLI::ParseError& e) {
    r.err = std::string(game::kProgramName) + ": " + e.what() + "\n\n" + cli.help();
    r.exitCode = 2;
    return r;
  }
  // The cache is beside the flag's data folder, else under the same home as the data.
  const char* home = std::getenv("HOME");
  const std::string cacheHome = Absolute(home) ? std::string(home) : UserDatabaseHome();
  // Must run while o.dataDir still holds just what the flag gave. Once the default is filled in
  // below, CacheDirFor would take it for the flag and put the cache among the save data.
  o.cacheDir = CacheDirFor(o.dataDir, std::getenv("XDG_CACHE_HOME"), cacheHome.c_str());
  // A simulation without --data-dir runs in a folder of its own, never the player's.
  if (o.dataDir.empty() && !o.simulate) {
    std::optional<std::string> dir = DefaultDataDir();
    if (!dir) {
      r.err = fmt::format(
          "{}: no folder for the save data: HOME is not set to an absolute path and the system "
          "has no home folder for this user; name one with --data-dir DIR\n",
          game::kProgramName);
      // 1 and not 2, since the command line was fine and it is the environment that offers no
      // folder.
      r.exitCode = 1;
      return r;
    }
    o.dataDir = std::move(*dir);
  }
  // The only place options is set: each earlier return leaves it unset and puts its text in out or
  // err.
  r.options = o;
  return r;
}

}  // namespace app
