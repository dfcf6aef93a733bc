#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The scripted players a balance simulation can follow (tools/sim): attentive plays on and on,
// casual a few minutes every few hours; the "-ads" ones also watch the rewarded adverts.
inline constexpr std::array<std::string_view, 4> kSimulatePolicies = {
    "attentive", "casual", "attentive-ads", "casual-ads"};
// The most hours one simulation may cover: six weeks.
inline constexpr double kSimulateMostHours = 1008;

// A balance simulation instead of a game: the real game headless, played by a script.
struct SimulateOptions {
  std::string policy;  // one of kSimulatePolicies
  double hours = 0;    // simulated time, more than 0 and at most kSimulateMostHours
  std::string csvFile;
  // A replay of this simulated minute, written into replayDir with the record it starts from.
  std::optional<int> replayMinute;
  std::string replayDir;
};

struct AppOptions {
  std::string dataDir;  // resolved: the flag, else the platform's per-user data folder
  // What the game can make again (rasterised pictures); empty: "cache" in the data folder.
  std::string cacheDir;
  bool headless = false;
  int frames = -1;  // run this many frames at a fixed 1/60 s, then quit; -1 runs until quit
  std::optional<std::uint64_t> seed;
  // The window's size; with a window and no --window (or replay), the size the player left it at
  // or the largest 9:16 the display holds instead (WindowPlacement.h).
  int windowWidth = 540, windowHeight = 960;
  bool windowGiven = false;
  std::string replayFile, recordFile;
  std::string screenshotFile;
  std::string dumpSceneFile;  // every scene object as JSON, written when the game quits
  bool dev = false;           // development mode: the game's own debug conveniences
  std::string adFill;  // how the desktop's house advert fills (game::AdFill), "" for the preference
  std::optional<SimulateOptions> simulate;  // --simulate: no game is played, a script plays it
};

struct ParseResult {
  std::optional<AppOptions> options;  // set when the app should run
  int exitCode = 0;                   // otherwise: exit with this code...
  std::string out, err;               // ...after printing these
};

// Parses the command line. --help and --version exit 0; an unknown or malformed flag prints the
// error and the usage and exits 2; no --data-dir and no home to put the data folder in exits 1.
ParseResult ParseCommandLine(int argc, const char* const* argv);

// A whole number written as people write one: decimal digits only, no sign, no leading zero, no
// blanks, at most `most`. Null otherwise ("-1", "010", "", "1e3", "0x10").
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t most);

// The data folder when --data-dir is not given, from the environment's XDG_DATA_HOME and HOME
// (null when unset) and the home folder the system's user database has for the user (null when
// none): $XDG_DATA_HOME/hamster-laps when that is an absolute path, else
// <home>/.local/share/hamster-laps with the environment's HOME when it is an absolute path, else
// the user database's. A relative path is ignored: it would name another folder from another
// working folder. Null when no home is found.
std::optional<std::string> DefaultDataDirFor(const char* xdgDataHome, const char* home,
                                             const char* userHome);
// The same for this process's environment and user.
std::optional<std::string> DefaultDataDir();

// The cache folder from the --data-dir flag ("" when not given) and the values of
// XDG_CACHE_HOME and HOME (null when unset): DIR/cache with the flag, so that a data folder
// given by hand holds all the game writes; else $XDG_CACHE_HOME/hamster-laps when that is an
// absolute path (a relative one is ignored, as the XDG base directory rules say); else
// ~/.cache/hamster-laps.
std::string CacheDirFor(std::string_view dataDirFlag, const char* xdgCacheHome, const char* home);

}  // namespace app
