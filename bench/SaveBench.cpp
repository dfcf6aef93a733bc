// A full record (15 places, 10 of them running, 30 bought kinds) turned into its text, saved
// into both slots of the SQLite preference store and read back, as pause and start-up do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "SampleRecord.h"
#include "engine/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/state/SaveSlots.h"
#include "game/state/SaveText.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

// One fixed time serves the sample record, the fake clock and the reading, whatever the day of the
// run.
const engine::DateTime kNow = engine::DateTime::FromLocal(2026, 12, 22, 9, 30, 15, 60);

struct SaveWorld {
  fs::path root =
      fs::temp_directory_path() / ("hl-save-bench-" + std::to_string(std::random_device{}()));
  std::unique_ptr<engine::Engine> engine;
  engine::PrefsStore prefs;

  SaveWorld() {
    engine::Log::SetStderrEnabled(false);
    fs::create_directories(root);
    engine = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>(kNow),
                                              std::make_unique<engine::SeededRandom>(1));
    if (!prefs.Open(root / "prefs.sqlite3")) throw std::runtime_error("no preference store");
    // The engine gets a plain pointer to the member, so the store is opened first.
    engine->SetPrefs(&prefs);
    engine->SetInfo({root, "1.0.0", false});
  }
  // Left to themselves the members would go in reverse order, prefs before engine. Here the
  // instances are reset while both still exist, and the folder is removed only once the store is
  // closed.
  ~SaveWorld() {
    engine::InstanceRegistry::ResetAll();
    prefs.Close();
    engine.reset();
    // With an error code remove_all does not throw on a file system error; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(root, ec);
    engine::Log::SetStderrEnabled(true);
  }
};

void BM_SaveTextWrite(benchmark::State& state) {
  const PlayerData d = bench_support::LongGameRecord(kNow);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = WriteSaveText(d);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SaveTextWrite);

void BM_SaveTextRead(benchmark::State& state) {
  // Written once outside the loop, so only the reading is timed.
  const std::string text = WriteSaveText(bench_support::LongGameRecord(kNow));
  for (auto _ : state) benchmark::DoNotOptimize(ReadSaveText(text, kNow));
}
BENCHMARK(BM_SaveTextRead);

// Both slots written durably (synchronous=FULL), as every save does.
void BM_SaveToStore(benchmark::State& state) {
  // Declared before root, so root is destroyed first, while the engine and the store still exist.
  SaveWorld w;
  RootMaster root;
  const PlayerData d = bench_support::LongGameRecord(kNow);
  for (auto _ : state) root.Save(d);
}
BENCHMARK(BM_SaveToStore)->Unit(benchmark::kMillisecond);

void BM_LoadFromStore(benchmark::State& state) {
  SaveWorld w;
  RootMaster root;
  root.Save(bench_support::LongGameRecord(kNow));
  for (auto _ : state) {
    PlayerData d = root.Load();
    // The sample sets scene 1, so an empty SceneDatas means Load did not return the saved record.
    if (d.SceneDatas.empty()) state.SkipWithError("the record did not come back");
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_LoadFromStore);

}  // namespace
