#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <regex>
#include <sstream>

#include "game/core/GameInfo.h"

namespace app {

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/" + game::kProgramName;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/" + game::kProgramName;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  CLI::App cli{std::string(game::kGameTitle) + ": an idle merge game about hamsters running laps",
               game::kProgramName};
  AppOptions o;
  std::string window;
  std::uint64_t seed = 0;
  cli.set_version_flag("--version", std::string(game::kProgramName) + " " + HL_VERSION);
  cli.add_option("--data-dir", o.dataDir, "Folder for the save data and the log")->type_name("DIR");
  cli.add_flag("--headless", o.headless, "No window and no audio device");
  cli.add_option("--frames", o.frames, "Run N frames at a fixed 1/60 s, then quit")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source")->type_name("N");
  cli.add_option("--window", window, "Window size in pixels, default 540x960")->type_name("WxH");
  cli.add_option("--replay", o.replayFile, "Replay the pointer events recorded in FILE")
      ->type_name("FILE");
  cli.add_option("--record", o.recordFile, "Record the pointer events to FILE")->type_name("FILE");
  cli.add_option("--screenshot", o.screenshotFile, "Write the last frame to FILE as PNG")
      ->type_name("FILE");
  cli.add_flag("--dev", o.dev,
               "Development mode: the save record in editable files in the data folder");

  ParseResult r;
  std::ostringstream out, err;
  try {
    cli.parse(argc, argv);
    if (!window.empty()) {
      std::smatch m;
      static const std::regex re(R"(^([1-9][0-9]{1,4})x([1-9][0-9]{1,4})$)");
      if (!std::regex_match(window, m, re))
        throw CLI::ValidationError("--window",
                                   "expected WxH such as 540x960, got '" + window + "'");
      o.windowWidth = std::stoi(m[1]);
      o.windowHeight = std::stoi(m[2]);
    }
    if (!o.replayFile.empty() && !o.recordFile.empty())
      throw CLI::ValidationError("--replay", "cannot be used together with --record");
  } catch (const CLI::CallForHelp&) {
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
  if (*seedOpt) o.seed = seed;
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  r.options = o;
  return r;
}

}  // namespace app
