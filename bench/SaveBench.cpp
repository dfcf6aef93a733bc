// A full record (15 places, 10 of them running, 30 bought kinds) turned into its text, saved
// into both slots of the SQLite preference store and read back, as pause and start-up do.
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
#include "game/state/SaveText.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

const engine::DateTime kNow = engine::DateTime::FromLocal(2026, 12, 22, 9, 30, 15, 60);

// Builds the record from constants and loop counters only, so each call gives equal data and the
// text benchmarks work on the same input. The whole scene sits under key 1 of SceneDatas.
PlayerData FullRecord() {
  PlayerData d(kNow);
  d.AppVersion = "1.0.0";
  d.TutorialStep = eTutorialStep(6);
  d.FeatureDeco = eFeatureDeco(63);
  SceneData s(kNow);
  s.Money = "123456789012345678901234567890.5";
  s.MoneyPer = "98765432109876543210";
  s.Level = 12;
  s.Exp = 4321;
  for (int k = 1; k <= 30; ++k) {
    const std::string id = "Hamster1_" + std::to_string(k);
    s.HamsterHave.push_back(id);
    // The flag is true for k = 3, 6, ... 30, so 10 of the 30 entries carry it and both values get
    // written.
    s.HamsterBuyStates.Set(id, {k * 7, k % 3 == 0});
  }
  s.MaxHamster = "Hamster1_30";
  for (int p = 0; p < 15; ++p) {
    PlaceSaveState place;
    // Places 0 to 14 take ids 12 to 26, which all lie within the 30 bought above.
    place.HamsterID = "Hamster1_" + std::to_string(12 + p);
    place.IsRun = p < 10;
    // Position, angle and state differ from place to place: p = 14 gives about (-0.78, 5.54), 175
    // degrees and state 2.
    place.HamsterRunSaveState = {{4.4f - 0.37f * float(p), -3.0f + 0.61f * float(p)},
                                 {0.f, 0.f, 12.5f * float(p)},
                                 eRunState(p % 4)};
    s.PlaceState.Set(p, place);
  }
  d.SceneDatas.Set(1, s);
  return d;
}

// A running engine with an open preference store in a folder of its own. Declare it before the
// RootMaster that uses it, so that it is destroyed last.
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
    engine->SetPrefs(&prefs);
    engine->SetInfo({root, "1.0.0", false});
  }
  ~SaveWorld() {
    engine::InstanceRegistry::ResetAll();
    prefs.Close();
    // The engine holds a pointer to prefs, which is declared after it and would be destroyed
    // first; resetting here ends the engine while that object still exists.
    engine.reset();
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root, ec);
    engine::Log::SetStderrEnabled(true);
  }
};

void BM_SaveTextWrite(benchmark::State& state) {
  const PlayerData d = FullRecord();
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
  // Made once outside the loop, so only the reading is timed.
  const std::string text = WriteSaveText(FullRecord());
  for (auto _ : state) benchmark::DoNotOptimize(ReadSaveText(text, kNow));
}
BENCHMARK(BM_SaveTextRead);

// Both slots written durably (synchronous=FULL), as every save does.
void BM_SaveToStore(benchmark::State& state) {
  SaveWorld w;
  RootMaster root;
  const PlayerData d = FullRecord();
  for (auto _ : state) root.Save(d);
}
BENCHMARK(BM_SaveToStore)->Unit(benchmark::kMillisecond);

void BM_LoadFromStore(benchmark::State& state) {
  SaveWorld w;
  RootMaster root;
  root.Save(FullRecord());
  for (auto _ : state) {
    PlayerData d = root.Load();
    // FullRecord puts one scene in, so an empty map means that the load gave back something else.
    if (d.SceneDatas.empty()) state.SkipWithError("the record did not come back");
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_LoadFromStore);

}  // namespace
