// The executable as a player or a script runs it: exit codes, messages, the data it leaves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>

#include <map>
#include <vector>

#include "support/FileBytes.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

struct ProcessResult {
  int code;
  std::string output;
};

// A shell command's exit code and standard output.
ProcessResult Shell(const std::string& cmd) {
  ProcessResult r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The game with these arguments, its stderr with its output, or alone (`stderrOnly`).
ProcessResult Exec(const std::string& args, bool stderrOnly = false) {
  return Shell(std::string(HL_BINARY) + " " + args + (stderrOnly ? " 2>&1 >/dev/null" : " 2>&1"));
}

std::string TableSql(const fs::path& db) {
  sqlite3* h = nullptr;
  std::string sql;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master WHERE name='prefs'", -1, &st, nullptr);
    if (st && sqlite3_step(st) == SQLITE_ROW)
      sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return sql;
}

std::string ReadText(const fs::path& p) {
  return testing_support::ReadBytes(p);
}

bool HasKey(const fs::path& db, const char* key) {
  sqlite3* h = nullptr;
  bool found = false;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT 1 FROM prefs WHERE key = ?1", -1, &st, nullptr);
    if (st) sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
    found = st && sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return found;
}

// Starts the game on its own; returns its process id.
pid_t Spawn(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>(HL_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(HL_BINARY, argv.data());
    _exit(127);
  }
  return pid;
}

// The exit code, or -signal when it died of one; -1000 when it did not end in time.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1000;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Every file and folder under `dir` with its bytes ("/" for a folder), to tell whether anything
// in it changed.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    all[fs::relative(e.path(), dir).string()] = e.is_directory() ? "/" : ReadText(e.path());
  return all;
}

// Waits until the game on `dir` has started its game scene; false after a minute.
bool WaitUntilPlaying(const fs::path& dir) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ReadText(dir / "hamster-laps.log").find("AdsSystem.Instance.Initialize()") ==
         std::string::npos) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// What a second copy of the game says when the folder is taken.
void ExpectRefusedAsAlreadyRunning(const ProcessResult& r, const fs::path& dir) {
  EXPECT_EQ(r.code, 3) << r.output;
  EXPECT_NE(r.output.find("already running"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(dir.string()), std::string::npos) << r.output;
}

}  // namespace

// Ctrl-C, a service manager's stop and a closed terminal all save and quit the normal way, in a
// window and headless.
TEST(Executable, QuitSignalsSaveAndExitCleanlyInEveryMode) {
  const struct {
    int signal;
    bool headless;
  } cases[] = {{SIGTERM, true}, {SIGINT, true}, {SIGHUP, true}, {SIGTERM, false}, {SIGHUP, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << strsignal(c.signal) << (c.headless ? " headless" : ""));
    testing_support::TempDir tmp;
    std::vector<std::string> args{"--data-dir", tmp.path.string()};
    if (c.headless) args.push_back("--headless");
    const pid_t pid = Spawn(args);
    ASSERT_GT(pid, 0);
    // Up once the game scene has started.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadText(tmp.path / "hamster-laps.log").find("AdsSystem.Instance.Initialize()") ==
               std::string::npos &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, c.signal);
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(60)), 0);
    EXPECT_TRUE(HasKey(tmp.path / "prefs.sqlite3", "GameSave1"));
    EXPECT_NE(ReadText(tmp.path / "hamster-laps.log").find("Saved GameSave1 and GameSave2"),
              std::string::npos);
  }
}

// A disk that takes nothing (a file-size limit of 0 stands for a full one): a clear error, and
// no probe file left behind.
TEST(Executable, AFullDiskLeavesNoProbeFileBehind) {
  testing_support::TempDir tmp;
  const std::string cmd = "sh -c 'trap \"\" XFSZ; ulimit -f 0; exec " + std::string(HL_BINARY) +
                          " --headless --frames 1 --data-dir " + (tmp.path / "full").string() +
                          "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string output;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
  const int status = pclose(p);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << output;
  EXPECT_NE(output.find("not writable"), std::string::npos) << output;
  for (const auto& e : fs::directory_iterator(tmp.path / "full"))
    EXPECT_EQ(e.path().filename().string().find(".write-test"), std::string::npos) << e.path();
}

// A recording that cannot be written is no silent success.
TEST(Executable, ARecordingThatCannotBeWrittenExitsNonZero) {
  testing_support::TempDir tmp;
  for (const char* file : {"/dev/full"}) {
    ProcessResult r =
        Exec("--headless --frames 90 --data-dir " + tmp.path.string() + " --record " + file);
    EXPECT_NE(r.code, 0) << r.output;
    EXPECT_NE(r.output.find(file), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("could not be written"), std::string::npos) << r.output;
  }
  ProcessResult missing = Exec("--headless --frames 1 --data-dir " + tmp.path.string() +
                               " --record " + (tmp.path / "no" / "such.txt").string());
  EXPECT_EQ(missing.code, 1) << missing.output;
  EXPECT_NE(missing.output.find("cannot write the replay file"), std::string::npos);
}

TEST(Executable, HeadlessFramesExitCleanlyAndLeaveThePreferenceStore) {
  testing_support::TempDir tmp;
  const fs::path& dir = tmp.path;
  // Frames run as fast as they draw while the art is rasterised on the workers in real time: a
  // first launch on a busy machine needs more than two seconds of them.
  ProcessResult r = Exec("--headless --frames 600 --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(TableSql(dir / "prefs.sqlite3"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
  EXPECT_TRUE(fs::exists(dir / "hamster-laps.log"));
  // Through the loading screen into the game scene.
  const auto loader = r.output.find("PlayerDataSystem.Instance.Init()");
  const auto game = r.output.find("AdsSystem.Instance.Initialize()");
  ASSERT_NE(loader, std::string::npos) << r.output;
  ASSERT_NE(game, std::string::npos) << r.output;
  EXPECT_LT(loader, game);
}

// A window with whatever sound the machine has, SDL choosing the driver as on a player's desktop:
// everything on the terminal is the game's own log (a machine without a sound card says once that
// sound is off), never the sound libraries' diagnostics.
TEST(Executable, TheTerminalHoldsOnlyTheGamesOwnLog) {
  testing_support::TempDir tmp;
  ProcessResult r = Shell("env -u SDL_AUDIODRIVER " + std::string(HL_BINARY) +
                          " --frames 5 --data-dir " + tmp.path.string() + " 2>&1 >/dev/null");
  EXPECT_EQ(r.code, 0) << r.output;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.starts_with("[info] ") || line.starts_with("[warning] ") ||
                line.starts_with("[error] "))
        << line;
  EXPECT_LE(Count(r.output, "sound is off"), 1u) << r.output;
}

TEST(Executable, UnknownFlagExitsTwoWithTheUsage) {
  ProcessResult r = Exec("--bogus");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("--bogus"), std::string::npos);
  EXPECT_NE(r.output.find("Usage:"), std::string::npos);
}

TEST(Executable, UnwritableDataFolderExitsOneNamingIt) {
  testing_support::TempDir tmp;
  const fs::path& dir = tmp.path;
  fs::path file = dir / "not-a-folder";
  { std::ofstream(file) << "x"; }
  ProcessResult r = Exec("--headless --frames 1 --data-dir " + (file / "sub").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find((file / "sub").string()), std::string::npos) << r.output;
}

TEST(Executable, ScreenshotWritesAPng) {
  testing_support::TempDir tmp;
  const fs::path& dir = tmp.path;
  ProcessResult r = Exec("--headless --frames 10 --data-dir " + dir.string() + " --screenshot " +
                         (dir / "s.png").string());
  EXPECT_EQ(r.code, 0) << r.output;
  std::ifstream png(dir / "s.png", std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// While one copy holds the data folder, another refuses to start, says why on stderr, and leaves
// everything in the folder as it was: store, log, save files and picture cache.
TEST(Executable, ASecondCopyOnAHeldDataFolderRefusesAndTouchesNothing) {
  for (const char* mode : {"", " --dev"}) {
    SCOPED_TRACE(mode);
    testing_support::TempDir tmp;
    const std::string args = "--headless --data-dir " + tmp.path.string() + mode;
    ASSERT_EQ(Exec(args + " --frames 60").code, 0);  // a folder a game has used
    const fs::path lockFile = tmp.path / "hamster-laps.lock";
    // Held here the way a running game holds it.
    const int held = open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const auto before = Contents(tmp.path);
    ExpectRefusedAsAlreadyRunning(Exec(args + " --frames 60", true), tmp.path);
    EXPECT_EQ(Contents(tmp.path), before);
    close(held);
    EXPECT_EQ(Exec(args + " --frames 1").code, 0) << "free again once its holder lets go";
  }
}

// Two real copies on one folder: the second is turned away, the first plays on and saves as usual,
// and once it has quit the folder can be used again.
TEST(Executable, TwoCopiesNeverRunOnOneDataFolder) {
  for (const bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "normal");
    testing_support::TempDir tmp;
    std::vector<std::string> args{"--headless", "--data-dir", tmp.path.string()};
    if (dev) args.push_back("--dev");
    const pid_t first = Spawn(args);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitUntilPlaying(tmp.path));
    ExpectRefusedAsAlreadyRunning(
        Exec("--headless --frames 60 --data-dir " + tmp.path.string() + (dev ? " --dev" : "")),
        tmp.path);
    kill(first, SIGTERM);
    EXPECT_EQ(WaitFor(first, std::chrono::seconds(60)), 0);
    const std::string log = ReadText(tmp.path / "hamster-laps.log");
    EXPECT_EQ(Count(log, " started (seed "), 1u) << log;
    EXPECT_NE(log.find("Saved "), std::string::npos) << log;
    EXPECT_EQ(Exec("--headless --frames 1 --data-dir " + tmp.path.string()).code, 0);
  }
}

// A copy killed outright leaves its lock file behind but no lock: the next copy starts, and holds
// the folder in its turn.
TEST(Executable, AKilledCopyLeavesNoLockBehind) {
  testing_support::TempDir tmp;
  const std::vector<std::string> args{"--headless", "--data-dir", tmp.path.string()};
  const pid_t killed = Spawn(args);
  ASSERT_GT(killed, 0);
  ASSERT_TRUE(WaitUntilPlaying(tmp.path));
  kill(killed, SIGKILL);
  EXPECT_EQ(WaitFor(killed, std::chrono::seconds(60)), -SIGKILL);
  fs::remove(tmp.path / "hamster-laps.log");

  const pid_t next = Spawn(args);
  ASSERT_GT(next, 0);
  ASSERT_TRUE(WaitUntilPlaying(tmp.path));
  ExpectRefusedAsAlreadyRunning(Exec("--headless --frames 1 --data-dir " + tmp.path.string()),
                                tmp.path);
  kill(next, SIGTERM);
  EXPECT_EQ(WaitFor(next, std::chrono::seconds(60)), 0);
}

// A relative XDG_DATA_HOME names no fixed folder: the game keeps its data under HOME, and
// nothing in the folder it was started from.
TEST(Executable, ARelativeXdgDataHomeIsIgnored) {
  testing_support::TempDir home, cwd;
  const ProcessResult r =
      Shell("cd " + cwd.path.string() + " && HOME=" + home.path.string() +
            " XDG_DATA_HOME=relative/data " + HL_BINARY + " --headless --frames 1 2>&1");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(fs::exists(home.path / ".local/share/hamster-laps/prefs.sqlite3")) << r.output;
  EXPECT_TRUE(fs::is_empty(cwd.path));
}

// No HOME and a user the system's user database does not know: the game asks for --data-dir
// rather than saving into whatever folder it was started from.
TEST(Executable, WithNoHomeAnywhereTheGameAsksForADataFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as a user the system does not know";
  uid_t stranger = 54321;
  while (getpwuid(stranger)) ++stranger;
  testing_support::TempDir cwd;
  fs::permissions(cwd.path, fs::perms::all);  // a folder the stranger could write into
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("HOME=") &&
        !std::string_view(*e).starts_with("XDG_DATA_HOME="))
      env.push_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const char* argv[] = {HL_BINARY, "--headless", "--frames", "1", nullptr};
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  // Everything the child needs is made before the fork: after it, only system calls.
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    if (chdir(cwd.path.c_str()) != 0 || setgroups(0, nullptr) != 0 || setgid(stranger) != 0 ||
        setuid(stranger) != 0)
      _exit(126);
    execve(HL_BINARY, const_cast<char* const*>(argv), envp.data());
    _exit(127);
  }
  close(out[1]);
  ASSERT_GT(pid, 0);
  std::string output;
  std::array<char, 4096> buf;
  for (ssize_t n; (n = read(out[0], buf.data(), buf.size())) > 0;)
    output.append(buf.data(), std::size_t(n));
  close(out[0]);
  EXPECT_EQ(WaitFor(pid, std::chrono::seconds(60)), 1) << output;
  EXPECT_NE(output.find("--data-dir"), std::string::npos) << output;
  EXPECT_TRUE(fs::is_empty(cwd.path));
}
