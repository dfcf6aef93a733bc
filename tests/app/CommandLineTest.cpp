/*
 * Checks how the command line becomes options, and which folders are chosen for data and cache.
 * Most tests go through Parse and look at the result: options are set on success, and otherwise
 * empty, with an exit code and a text in out or err. The folder rules are also called directly
 * with the environment's values as arguments, where a null pointer stands for an unset variable,
 * so those tables need not change the real environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

namespace {
// Puts the program's name at argv[0], so a test lists just what follows it. Unlike the argv of
// main, this one has no null pointer after its last entry, so the parser has to go by the count.
app::ParseResult Parse(std::vector<const char*> args) {
  std::vector<const char*> argv{"hamster-laps"};
  for (const char* a : args) argv.push_back(a);
  return ParseCommandLine(int(argv.size()), argv.data());
}
}  // namespace

TEST(CommandLine, ReadsEveryFlag) {
  // --replay is left out because it is refused beside --record.
  auto r = Parse({"--data-dir", "/tmp/d", "--headless", "--frames", "120", "--seed", "42",
                  "--window", "1080x2340", "--record", "r.txt", "--screenshot", "s.png",
                  "--dump-scene", "scene.json", "--dev"});
  // ASSERT rather than EXPECT: the lines below read through options, which must not be empty then.
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->dataDir, "/tmp/d");
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->frames, 120);
  EXPECT_EQ(r.options->seed, 42u);
  EXPECT_EQ(r.options->windowWidth, 1080);
  EXPECT_EQ(r.options->windowHeight, 2340);
  EXPECT_EQ(r.options->recordFile, "r.txt");
  EXPECT_EQ(r.options->screenshotFile, "s.png");
  EXPECT_EQ(r.options->dumpSceneFile, "scene.json");
  EXPECT_TRUE(r.options->dev);
}

TEST(CommandLine, DefaultsFollowTheXdgDataFolder) {
  setenv("XDG_DATA_HOME", "/xdg", 1);
  auto r = Parse({});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->dataDir, "/xdg/hamster-laps");
  EXPECT_EQ(r.options->windowWidth, 540);
  EXPECT_EQ(r.options->windowHeight, 960);
  EXPECT_FALSE(r.options->seed);
  // -1 can only mean that the flag was not given, since the command line refuses "--frames -1" but
  // accepts 0.
  EXPECT_EQ(r.options->frames, -1);
  // XDG_DATA_HOME goes before HOME, so it has to be gone before HOME can decide the folder.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(app::DefaultDataDir(), "/home/player/.local/share/hamster-laps");
}

// Pictures the game can make again live in the cache folder, never among the save data; with
// --data-dir the game keeps everything of its own in that folder.
TEST(CommandLine, TheCacheFolderFollowsTheFlagsAndTheXdgCacheFolder) {
  // The flag wins and gets "cache" below it, even when relative. Next comes an absolute
  // XDG_CACHE_HOME, then HOME with ".cache", and last the working folder. An empty variable counts
  // as unset: "" for XDG_CACHE_HOME with HOME "/home/player" gives
  // "/home/player/.cache/hamster-laps".
  const struct {
    const char* dataDirFlag;
    const char* xdgCacheHome;
    const char* home;
    const char* want;
  } cases[] = {
      {"/tmp/d", "/xdg-cache", "/home/player", "/tmp/d/cache"},
      {"relative/d", nullptr, "/home/player", "relative/d/cache"},
      {"", "/xdg-cache", "/home/player", "/xdg-cache/hamster-laps"},
      {"", nullptr, "/home/player", "/home/player/.cache/hamster-laps"},
      {"", "", "/home/player", "/home/player/.cache/hamster-laps"},
      // A relative XDG_CACHE_HOME is invalid and ignored, as the base directory rules say.
      {"", "xdg-cache", "/home/player", "/home/player/.cache/hamster-laps"},
      {"", "./xdg-cache", "/home/player", "/home/player/.cache/hamster-laps"},
      {"", nullptr, nullptr, "./.cache/hamster-laps"},
      {"", nullptr, "", "./.cache/hamster-laps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag '" << c.dataDirFlag << "' XDG_CACHE_HOME "
                                    << (c.xdgCacheHome ? c.xdgCacheHome : "(unset)") << " HOME "
                                    << (c.home ? c.home : "(unset)"));
    EXPECT_EQ(app::CacheDirFor(c.dataDirFlag, c.xdgCacheHome, c.home), c.want);
  }
  // The table calls the rule directly; this shows that the parser applies it to the flag as well.
  auto r = Parse({"--data-dir", "/tmp/d"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->cacheDir, "/tmp/d/cache");
}

TEST(CommandLine, HelpAndVersionExitZero) {
  auto help = Parse({"--help"});
  // Empty options do not mean failure by themselves: help and version stop with exit code 0, bad
  // flags with 2.
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
  auto version = Parse({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_FALSE(version.options);
  // Compared whole, so an extra line or a lost newline fails.
  EXPECT_EQ(version.out, std::string("hamster-laps ") + HL_VERSION + "\n");
}

TEST(CommandLine, BadFlagsPrintUsageAndExitTwo) {
  // Each row breaks a different rule: an unknown flag, a negative count, a word for a number, a
  // size with one part, with a zero or with three parts, two flags that exclude each other, and a
  // flag without its value.
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"},
      {"--frames", "-3"},
      {"--frames", "many"},
      {"--seed", "x"},
      {"--window", "540"},
      {"--window", "0x960"},
      {"--window", "540x960x2"},
      {"--record", "a", "--replay", "b"},
      {"--data-dir"},
  };
  for (const auto& args : bad) {
    auto r = Parse(args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_NE(r.err.find("Usage:"), std::string::npos) << args[0];
  }
}

// Numbers are read as people write them, and refused with a plain message otherwise: no sign
// wrapping round to 2^64-1, no octal, no empty text read as 0.
TEST(CommandLine, NumbersAreWholeDecimalsOrRefusedPlainly) {
  // 18446744073709551616 is 2^64, one more than a 64-bit seed holds, and 2147483648 is 2^31, one
  // more than a 32-bit int holds. "010" and "07" fail for their leading zero, though "0" alone is
  // accepted below.
  const struct {
    const char* flag;
    const char* value;
  } bad[] = {
      {"--seed", "-1"},
      {"--seed", "010"},
      {"--seed", ""},
      {"--seed", "18446744073709551616"},
      {"--seed", "1e3"},
      {"--seed", "+5"},
      {"--seed", " 5"},
      {"--frames", "-1"},
      {"--frames", "2147483648"},
      {"--frames", "07"},
      {"--frames", ""},
      {"--frames", "1.5"},
  };
  for (const auto& c : bad) {
    auto r = Parse({c.flag, c.value});
    EXPECT_FALSE(r.options) << c.flag << " " << c.value;
    EXPECT_EQ(r.exitCode, 2);
    // The message quotes the value just as typed, so an empty one shows as ''.
    EXPECT_NE(r.err.find(std::string("'") + c.value + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("in plain digits"), std::string::npos) << r.err;
    // The largest double is about 1.8e+308; a message giving a floating-point range would show
    // that exponent, which means nothing to someone typing a whole number.
    EXPECT_EQ(r.err.find("e+308"), std::string::npos) << r.err;
  }
  // The accepted edges: 2^64-1 is the largest seed, and 0 is valid for both flags.
  auto r = Parse({"--seed", "18446744073709551615", "--frames", "0"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->seed, 18446744073709551615u);
  EXPECT_EQ(r.options->frames, 0);
  EXPECT_EQ(Parse({"--seed", "0"}).options->seed, 0u);
}

// Without --data-dir the folder depends on the environment alone, never on the working folder:
// relative paths are ignored, and a missing home falls back to the system's user database.
TEST(CommandLine, TheDefaultDataFolderNeverDependsOnTheWorkingFolder) {
  // XDG_DATA_HOME, HOME and the user database are tried in that order, and one that is unset,
  // empty or relative is passed over. With "xdg", "." and "/home/db" the first two are skipped and
  // the third gives "/home/db/.local/share/hamster-laps". Only the last two sources get
  // ".local/share" added, and a trailing slash is not doubled. When none will do the result is
  // nullopt, unlike the cache folder, which falls back to "./.cache".
  const struct {
    const char *xdg, *home, *userHome;
    std::optional<std::string> dir;
  } cases[] = {
      {"/xdg", "/home/p", "/home/db", "/xdg/hamster-laps"},
      {"/xdg/", nullptr, nullptr, "/xdg/hamster-laps"},
      {nullptr, "/home/p", "/home/db", "/home/p/.local/share/hamster-laps"},
      {"", "/home/p", "/home/db", "/home/p/.local/share/hamster-laps"},
      {"xdg", "/home/p", "/home/db", "/home/p/.local/share/hamster-laps"},
      {"./xdg", "/home/p/", nullptr, "/home/p/.local/share/hamster-laps"},
      {nullptr, nullptr, "/home/db", "/home/db/.local/share/hamster-laps"},
      {nullptr, "", "/home/db", "/home/db/.local/share/hamster-laps"},
      {"", "home/p", "/home/db", "/home/db/.local/share/hamster-laps"},
      {"xdg", ".", "/home/db", "/home/db/.local/share/hamster-laps"},
      {nullptr, nullptr, nullptr, std::nullopt},
      {"", "", "", std::nullopt},
      {"xdg", "home", "db", std::nullopt},
  };
  for (const auto& c : cases) {
    // fmt, not +: g++ 12 warns falsely of overlapping copies on string concatenation in Release.
    auto shown = [](const char* v) { return v ? fmt::format("'{}'", v) : std::string("unset"); };
    EXPECT_EQ(app::DefaultDataDirFor(c.xdg, c.home, c.userHome), c.dir)
        << "XDG_DATA_HOME " << shown(c.xdg) << ", HOME " << shown(c.home) << ", user database "
        << shown(c.userHome);
  }
}

// A simulation plays no game: it reads its own flags, runs in a folder of its own unless one is
// given (never the player's), and refuses what does not fit with a message naming the flag.
TEST(CommandLine, ReadsASimulationsFlags) {
  auto r = Parse({"--simulate", "casual-ads", "--hours", "0.5", "--csv", "out.csv", "--seed", "9",
                  "--replay-minute", "29", "--replay-dir", "r"});
  ASSERT_TRUE(r.options) << r.err;
  ASSERT_TRUE(r.options->simulate);
  EXPECT_EQ(r.options->simulate->policy, "casual-ads");
  EXPECT_DOUBLE_EQ(r.options->simulate->hours, 0.5);
  EXPECT_EQ(r.options->simulate->csvFile, "out.csv");
  EXPECT_EQ(r.options->simulate->replayMinute, 29);
  EXPECT_EQ(r.options->simulate->replayDir, "r");
  // The seed is shared with normal play, so it stays in the options themselves and not in
  // simulate.
  EXPECT_EQ(r.options->seed, 9u);
  EXPECT_EQ(r.options->dataDir, "") << "not the player's folder";
  // An empty simulate is what marks a normal game.
  EXPECT_FALSE(Parse({"--data-dir", "/tmp/d"}).options->simulate);
}

TEST(CommandLine, RefusesASimulationItCannotRun) {
  // Each row has a single fault, so the message can be tied to it: minute 60 comes with its
  // --replay-dir, which leaves the range as the one thing to refuse. Hours may be a fraction such
  // as 0.5, but not zero, negative, written with an exponent or as large as 1009. --frames, --dev
  // and --record are valid alone and refused only beside --simulate.
  const struct {
    std::vector<const char*> args;
    const char* says;
  } cases[] = {
      {{"--simulate", "lazy", "--hours", "1", "--csv", "c"}, "expected a policy among attentive"},
      {{"--simulate", "casual", "--csv", "c"}, "needs --hours"},
      {{"--simulate", "casual", "--hours", "1"}, "needs --csv"},
      {{"--simulate", "casual", "--hours", "0", "--csv", "c"}, "got '0'"},
      {{"--simulate", "casual", "--hours", "-2", "--csv", "c"}, "got '-2'"},
      {{"--simulate", "casual", "--hours", "1e3", "--csv", "c"}, "got '1e3'"},
      {{"--simulate", "casual", "--hours", "1009", "--csv", "c"}, "got '1009'"},
      {{"--simulate", "casual", "--hours", "eight", "--csv", "c"}, "got 'eight'"},
      {{"--simulate", "casual", "--hours", "1", "--csv", "c", "--replay-minute", "60",
        "--replay-dir", "r"},
       "from 0 to 59"},
      {{"--simulate", "casual", "--hours", "1", "--csv", "c", "--replay-minute", "5"},
       "go together"},
      {{"--simulate", "casual", "--hours", "1", "--csv", "c", "--frames", "5"}, "takes only"},
      {{"--simulate", "casual", "--hours", "1", "--csv", "c", "--dev"}, "takes only"},
      {{"--simulate", "casual", "--hours", "1", "--csv", "c", "--record", "x"}, "takes only"},
      {{"--hours", "1"}, "only goes with --simulate"},
      {{"--csv", "c"}, "only goes with --simulate"},
  };
  for (const auto& c : cases) {
    auto r = Parse(c.args);
    EXPECT_FALSE(r.options) << c.says;
    EXPECT_EQ(r.exitCode, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}
