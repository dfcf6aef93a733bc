// The kill loop: starts the game again and again on one data folder, kills it (SIGKILL) at a
// random moment, and checks after each kill what the next start will find:
//   - the preference store opens without being found damaged;
//   - the record read first (the slot the toggle names) parses;
//   - no progress is lost: that record is at least as new and as high in level as the last save
//     the game acknowledged in its log ("Saved ... (... closed T, level L, money M)"), and as
//     rich, less the prices of what it holds bought since;
//   - the record holds what the game's log says was played, no more and no less: the board's
//     worth (a merge keeps it) equals the start's plus what was bought and boxed less what was
//     sold, the purchases are those paid for, and the money is at least what the acknowledged
//     money, prices, sales and rewards leave (laps only add), at some moment since the last
//     acknowledged save.
// Each run replays a generated session whose player plays (buys, merges, sends hamsters
// running, opens boxes, sells, at the positions a scene dump of the game gives) and leaves the
// app (pause, so a save) and comes back at random frames, on a clock that starts at the real
// time, so every save is later than the one before. Every fourth run is in development mode
// (the files GameSave?.dat), in a data folder of its own. Both start from a record with every
// lesson done (KillLoopPlay.h).
//
//   hamster-laps-kill-loop --binary build/test/app/hamster-laps --iterations 1000 --jobs 6
//
// Exit status 0 when nothing was lost; each failure is printed with its iteration and the data
// folder is kept (--keep) for a look.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KillLoopPlay.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/state/SaveText.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string binary;
  int iterations = 100;
  int jobs = 1;
  std::uint64_t seed = 1;
  int maxKillMs = 6000;  // kills fall uniformly in [0, this) after the start
  bool keep = false;
  std::string hamsterTable = HL_SOURCE_ASSETS "/Table/HamsterTable.json";
};

struct Stats {
  int runs = 0, killed = 0, acks = 0, failures = 0, events = 0;
};

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  return bytes.str();
}

// What the game promised in its log: the newest acknowledged save of one medium.
std::optional<kill_loop::Ack> LastAck(const std::string& log) {
  std::optional<kill_loop::Ack> last;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (auto ack = kill_loop::AckOf(line)) last = std::move(ack);
  return last;
}

// Starts the game with these arguments after the binary, its output to nowhere.
pid_t Start(const Options& o, std::vector<std::string> args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::string binary = o.binary;
    std::vector<char*> argv{binary.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(o.binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// Runs the game once and kills it; false when it could not be started.
bool RunAndKill(const Options& o, const fs::path& data, const fs::path& replay, bool dev,
                int killMs, bool& killed) {
  std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--replay",
                                replay.string()};
  if (dev) args.push_back("--dev");
  const pid_t pid = Start(o, args);
  if (pid < 0) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(killMs);
  int status = 0;
  killed = false;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      killed = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!killed && WIFEXITED(status) && WEXITSTATUS(status) == 127) return false;
  return true;
}

// Copies what a start reads of a data folder: the store, or the development files.
void CopySaves(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const char* name :
       {"prefs.sqlite3", "prefs.sqlite3-journal", "GameSave1.dat", "GameSave2.dat"})
    if (fs::exists(from / name)) fs::copy_file(from / name, to / name);
}

// One short run on a copy of the data folder (so nothing it saves counts) that dumps its scene
// when it quits.
std::optional<kill_loop::Layout> DumpLayout(const Options& o, const fs::path& data, bool dev,
                                            const fs::path& scratch, int level, int frames) {
  CopySaves(data, scratch);
  const fs::path dump = scratch / "scene.json";
  std::vector<std::string> args{"--headless", "--data-dir", scratch.string(),       "--window",
                                "540x960",    "--frames",   std::to_string(frames), "--dump-scene",
                                dump.string()};
  if (dev) args.push_back("--dev");
  const pid_t pid = Start(o, args);
  if (pid < 0) return std::nullopt;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return kill_loop::ReadLayout(ReadText(dump), level);
}

// Where the controls are for the board the data folder holds. Frames do not wait for the
// start-up's loads, so a busy machine may need more of them before the board is up.
std::optional<kill_loop::Layout> DumpLayout(const Options& o, const fs::path& data, bool dev,
                                            const fs::path& scratch, int level) {
  for (int frames : {240, 900, 3000})
    if (auto layout = DumpLayout(o, data, dev, scratch, level, frames)) return layout;
  return std::nullopt;
}

void WriteStartRecord(const fs::path& data, bool dev) {
  // Closed a minute ago, before any session's clock starts.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const std::string text =
      game::WriteSaveText(kill_loop::StartRecord(engine::DateTime{now - 60'000'000, 60}));
  if (dev) {
    for (const char* name : {"GameSave1.dat", "GameSave2.dat"})
      std::ofstream(data / name, std::ios::binary) << text;
    return;
  }
  engine::PrefsStore store;
  if (!store.Open(data / "prefs.sqlite3")) return;
  store.SetString("GameSave1", text);
  store.SetString("GameSave2", text);
  store.SetInt("IsLoadBackupData", 0);
}

// What the next start will read, checked against the last acknowledged save, and handed back
// in `record`. Empty when fine.
std::string Check(const fs::path& data, bool dev, const std::optional<kill_loop::Ack>& ack,
                  const fs::path& scratch, std::optional<game::PlayerData>& record) {
  // On a copy: the check must change nothing the next run will see.
  CopySaves(data, scratch);
  engine::PrefsStore store;
  if (!store.Open(scratch / "prefs.sqlite3"))
    return "the store does not open: " + store.OpenError();
  if (store.RecoveredFromDamage()) return "the store was found damaged";
  const auto toggle = store.GetValue("IsLoadBackupData");
  if (toggle && (toggle->type != engine::PrefsStore::StoredValue::Type::Integer ||
                 (toggle->integer != 0 && toggle->integer != 1)))
    return "the toggle holds " + toggle->bytes;
  const bool second = toggle && toggle->integer == 1;
  std::optional<std::string> text;
  if (dev) {
    const fs::path file = data / (second ? "GameSave2.dat" : "GameSave1.dat");
    if (fs::exists(file)) text = ReadText(file);
  } else if (auto v = store.GetValue(second ? "GameSave2" : "GameSave1")) {
    text = v->bytes;
  }
  if (!text) return "the slot read first is missing";
  try {
    record = game::ReadSaveText(*text, engine::DateTime{0, 0});
  } catch (const std::exception& e) {
    return std::string("the record read first does not parse: ") + e.what();
  }
  if (!ack) return "";
  if (record->CloseAppTime < ack->closed)
    return "progress went back: the record read first was closed at " +
           game::FormatSaveTime(record->CloseAppTime) + ", before the acknowledged save at " +
           game::FormatSaveTime(ack->closed);
  // Its money is the books' to judge (kill_loop::Audit): it is below the acknowledged money
  // when a purchase saved after that save is in the record whole.
  const game::SceneData* stage = record->SceneDatas.Find(1);
  if (!stage || stage->Level < ack->level)
    return "progress went back: the level is below the acknowledged save's";
  return "";
}

void Job(const Options& o, int job, int first, int count, Stats& stats, std::mutex& mutex) {
  const fs::path root =
      fs::temp_directory_path() /
      ("hamster-laps-kill-loop-" + std::to_string(getpid()) + "-" + std::to_string(job));
  // Each medium in a folder of its own: they share the toggle, and a development save moving it
  // would be a change no player's game ever sees.
  const fs::path scratch = root / "check", replay = root / "session.txt", dumps = root / "dump";
  fs::remove_all(root);
  for (const char* medium : {"store", "files"}) fs::create_directories(root / medium);
  std::mt19937_64 rng(o.seed * 1000003 + std::uint64_t(job));
  std::uniform_int_distribution<int> killAt(0, o.maxKillMs - 1);
  const kill_loop::Levels levels = kill_loop::ReadLevels(ReadText(o.hamsterTable));
  std::optional<kill_loop::Ack> acks[2];  // the store's, the files'
  // What each medium's next start will read, and where its controls are.
  std::optional<game::PlayerData> records[2];
  std::optional<kill_loop::Layout> layouts[2];
  for (bool dev : {false, true}) {
    const fs::path data = root / (dev ? "files" : "store");
    WriteStartRecord(data, dev);
    records[dev] = kill_loop::StartRecord(engine::DateTime{});
  }
  // Where each medium's last session's clock could have got to. A session's clock moves with its
  // frames, which run faster than real time when the game draws fast: the next session starts
  // after it, as a device's clock never goes back between two launches (a record stamped
  // earlier than the last acknowledged one would look like lost progress).
  std::int64_t clockEnd[2] = {0, 0};
  constexpr int kFrames = 600;
  bool failed = false;
  const auto fail = [&](int i, bool dev, int ms, const std::string& problem) {
    std::lock_guard lock(mutex);
    ++stats.failures;
    failed = true;
    std::fprintf(stderr, "kill loop: iteration %d (%s, killed after %d ms): %s\n", i,
                 dev ? "files" : "store", ms, problem.c_str());
  };
  for (int i = first; i < first + count; ++i) {
    const bool dev = i % 4 == 3;
    const fs::path data = root / (dev ? "files" : "store");
    const game::SceneData* stage = records[dev]->SceneDatas.Find(1);
    const int level = stage ? stage->Level : 1;
    if (!layouts[dev] || layouts[dev]->level != level)
      layouts[dev] = DumpLayout(o, data, dev, dumps, level);
    if (!layouts[dev]) {
      fail(i, dev, 0, "the scene dump gives no board and controls to play on");
      break;
    }
    std::map<int, std::string> board;
    if (stage)
      for (const auto& [index, place] : stage->PlaceState)
        if (place.HamsterID && place.BoxType == game::eBoxType::None)
          board[index] = *place.HamsterID;
    const std::string session = kill_loop::MakeSession(rng, o.seed + std::uint64_t(i), kFrames,
                                                       clockEnd[dev], *layouts[dev], board);
    std::ofstream(replay) << session;
    clockEnd[dev] = kill_loop::SessionStart(session) + kFrames * kill_loop::kFrameMicros + 1;
    fs::remove(data / "hamster-laps.log");
    bool killed = false;
    const int ms = killAt(rng);
    if (!RunAndKill(o, data, replay, dev, ms, killed)) {
      std::lock_guard lock(mutex);
      std::fprintf(stderr, "kill loop: cannot start %s\n", o.binary.c_str());
      ++stats.failures;
      return;
    }
    const std::string log = ReadText(data / "hamster-laps.log");
    const std::optional<kill_loop::Ack> ack = LastAck(log);
    if (ack) acks[dev] = ack;
    std::optional<game::PlayerData> record;
    std::string problem = Check(data, dev, acks[dev], scratch, record);
    if (problem.empty() && record) {
      const kill_loop::Books books =
          kill_loop::ReadBooks(log, kill_loop::HoldingOf(*records[dev], levels), levels);
      problem = kill_loop::Audit(kill_loop::HoldingOf(*record, levels), books);
      {
        std::lock_guard lock(mutex);
        stats.events += books.events;
      }
      records[dev] = std::move(record);
    }
    {
      std::lock_guard lock(mutex);
      ++stats.runs;
      stats.killed += killed;
      stats.acks += ack.has_value();
    }
    if (!problem.empty()) {
      fail(i, dev, ms, problem);
      break;
    }
  }
  if (failed && o.keep)
    std::fprintf(stderr, "kill loop: the data folders are kept in %s\n", root.c_str());
  else
    fs::remove_all(root);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--binary" && next) {
      o.binary = argv[++i];
    } else if (a == "--iterations" && next) {
      o.iterations = std::stoi(argv[++i]);
    } else if (a == "--jobs" && next) {
      o.jobs = std::max(1, std::stoi(argv[++i]));
    } else if (a == "--seed" && next) {
      o.seed = std::stoull(argv[++i]);
    } else if (a == "--max-kill-ms" && next) {
      o.maxKillMs = std::max(1, std::stoi(argv[++i]));
    } else if (a == "--hamster-table" && next) {
      o.hamsterTable = argv[++i];
    } else if (a == "--keep") {
      o.keep = true;
    } else {
      std::fprintf(stderr,
                   "usage: hamster-laps-kill-loop --binary PATH [--iterations N] [--jobs J] "
                   "[--seed S] [--max-kill-ms MS] [--hamster-table FILE] [--keep]\n");
      return 2;
    }
  }
  if (o.binary.empty()) {
    std::fprintf(stderr, "kill loop: --binary is required\n");
    return 2;
  }
  engine::Log::SetStderrEnabled(false);
  Stats stats;
  std::mutex mutex;
  std::vector<std::thread> threads;
  const int per = (o.iterations + o.jobs - 1) / o.jobs;
  for (int j = 0, first = 0; j < o.jobs && first < o.iterations; ++j, first += per)
    threads.emplace_back(Job, std::cref(o), j, first, std::min(per, o.iterations - first),
                         std::ref(stats), std::ref(mutex));
  for (auto& t : threads) t.join();
  std::printf(
      "kill loop: %d runs, %d killed mid-run, %d with an acknowledged save, %d purchases, sales, "
      "boxes and rewards logged, %d lost\n",
      stats.runs, stats.killed, stats.acks, stats.events, stats.failures);
  std::printf("%d passed, %d failed\n", stats.runs - stats.failures, stats.failures);
  return stats.failures == 0 && stats.runs == o.iterations ? 0 : 1;
}
