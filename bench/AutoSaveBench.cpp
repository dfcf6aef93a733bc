// What the autosave costs the frame. A look at a due autosave writes the record's text and
// compares it with the last save's; a changed record then has its text written again (with the
// new close times) and handed to a worker, which waits for the disk off the frame. Compare with
// SaveBench's BM_SaveToStore, the whole save done in the frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/state/SaveSlots.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

const engine::DateTime kNow = engine::DateTime::FromLocal(2026, 12, 22, 9, 30, 15, 60);

// The record of a long game: 15 places, 10 running, 30 kinds bought.
PlayerData BigRecord() {
  PlayerData d(kNow);
  SceneData s(kNow);
  s.Money = "123456789012345678901234567890";
  s.Level = 12;
  for (int k = 1; k <= 30; ++k) {
    const std::string id = "Hamster1_" + std::to_string(k);
    s.HamsterHave.push_back(id);
    s.HamsterBuyStates.Set(id, {k * 7, k % 3 == 0});
  }
  for (int p = 0; p < 15; ++p) {
    PlaceSaveState place;
    place.HamsterID = "Hamster1_" + std::to_string(12 + p);
    place.IsRun = p < 10;
    place.HamsterRunSaveState = {
        {0.37f * float(p), -0.61f * float(p)}, {0, 0, 12.5f}, eRunState(1)};
    s.PlaceState.Set(p, place);
  }
  d.SceneDatas.Set(1, s);
  return d;
}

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
  PlayerData d = BigRecord();
  root.Save(d);
  for (auto _ : state) benchmark::DoNotOptimize(root.Changed(d));
}
BENCHMARK(BM_AutoSaveLookUnchanged)->Unit(benchmark::kMicrosecond);

// A changed record: the look, then the save handed to the worker. The frame's part only: the
// worker's previous save is waited for outside the timing.
void BM_AutoSaveChangedFramePart(benchmark::State& state) {
  World w;
  RootMaster root;
  PlayerData d = BigRecord();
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
    stage->Money = std::to_string(++money);
    state.ResumeTiming();
    if (root.Changed(d)) root.SaveInBackground(d);
  }
  root.WaitForBackground();
}
BENCHMARK(BM_AutoSaveChangedFramePart)->Unit(benchmark::kMicrosecond);

}  // namespace
