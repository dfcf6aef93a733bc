// What the autosave costs the frame. A look at a due autosave writes the record's text and
// compares it with the last save's; a changed record then has its text written again (with the
// new close times) and handed to a worker, which waits for the disk off the frame. Compare with
// SaveBench's BM_SaveToStore, the whole save done in the frame.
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

namespace {

namespace fs = std::filesystem;
using namespace game;

const engine::DateTime kNow = engine::DateTime::FromLocal(2026, 12, 22, 9, 30, 15, 60);

struct World {
  fs::path root =
      fs::temp_directory_path() / ("hl-autosave-bench-" + std::to_string(std::random_device{}()));
  std::unique_ptr<engine::Engine> engine;
  engine::PrefsStore prefs;
  World() {
    engine::Log::SetStderrEnabled(false);
    fs::create_directories(root);
    engine = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>(kNow),
                                              std::make_unique<engine::SeededRandom>(1));
    if (!prefs.Open(root / "prefs.sqlite3")) throw std::runtime_error("no preference store");
    engine->SetPrefs(&prefs);
    engine->SetInfo({root, "1.0.0", false});
  }
  ~World() {
    engine::InstanceRegistry::ResetAll();
    prefs.Close();
    engine.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// A due look that finds nothing changed: all an unchanged game pays, once a second.
void BM_AutoSaveLookUnchanged(benchmark::State& state) {
  World w;
  RootMaster root;
  PlayerData d = bench_support::LongGameRecord(kNow);
  root.Save(d);
  for (auto _ : state) benchmark::DoNotOptimize(root.Changed(d));
}
BENCHMARK(BM_AutoSaveLookUnchanged)->Unit(benchmark::kMicrosecond);

// A changed record: the look, then the save handed to the worker. The frame's part only: the
// worker's previous save is waited for outside the timing.
void BM_AutoSaveChangedFramePart(benchmark::State& state) {
  World w;
  RootMaster root;
  PlayerData d = bench_support::LongGameRecord(kNow);
  root.Save(d);
  SceneData* stage = d.SceneDatas.Find(1);
  if (!stage) {
    state.SkipWithError("the record has no stage");
    return;
  }
  int money = 0;
  for (auto _ : state) {
    state.PauseTiming();
    root.WaitForBackground();
    stage->Money = game::BigFloat(++money);
    state.ResumeTiming();
    if (root.Changed(d)) root.SaveInBackground(d);
  }
  root.WaitForBackground();
}
BENCHMARK(BM_AutoSaveChangedFramePart)->Unit(benchmark::kMicrosecond);

}  // namespace
