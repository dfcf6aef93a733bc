// The start-up preload of the game's own assets: every bundle PreLoadSystem names, loaded into
// ResourceStation's caches by a fresh engine, as on a first launch (cold: no rasterised art on
// disk) and on a later one (warm: the raster cache filled by an earlier run). The files
// themselves are in the OS cache after the first iteration either way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/EngineModules.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "game/assets/ResourceStation.h"
#include "game/startup/GameScenes.h"
#include "game/startup/PreLoadSystem.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const char* tag) {
  fs::path p = fs::temp_directory_path() / (std::string("hl-preload-bench-") + tag + "-" +
                                            std::to_string(std::random_device{}()));
  fs::create_directories(p);
  return p;
}

struct Figures {
  std::size_t templates = 0, assets = 0;
  bool ok = false;
  double seconds = 0;  // the preload alone
};

// One launch's preload into a new engine's empty caches. Only the preload itself is timed, from
// its start to the frame it finishes in: not the engine, its modules or the teardown.
Figures PreloadOnce(const fs::path& rasterCache) {
  auto engine = std::make_unique<engine::Engine>(
      std::make_unique<engine::FakeClock>(engine::DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60)),
      std::make_unique<engine::SeededRandom>(1));
  engine->SetAssetRoot(HL_SOURCE_ASSETS);
  engine::EngineModuleSettings ms;
  ms.headless = true;
  ms.rasterCache = rasterCache;
  auto modules = std::make_unique<engine::EngineModules>(*engine, ms);
  game::RegisterGameScenes(*engine);

  const auto start = std::chrono::steady_clock::now();
  auto preload = game::PreLoadSystem::LoadEveryBundle();
  while (!preload.IsDone()) {
    engine->Frame(16'667);
    std::this_thread::yield();
  }
  Figures f;
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const game::ResourceStation& rs = game::ResourceStation::Instance();
  f.templates = rs.PrefabCount();
  f.assets = rs.AssetCount();
  f.ok = game::ResourceStation::Check();
  engine::InstanceRegistry::ResetAll();
  engine.reset();  // before the devices its caches hold things of
  modules.reset();
  return f;
}

bool Record(benchmark::State& state, const Figures& f) {
  if (!f.ok) {
    state.SkipWithError("the preload left a cache empty");
    return false;
  }
  state.SetIterationTime(f.seconds);
  state.counters["templates"] = double(f.templates);
  state.counters["assets"] = double(f.assets);
  return true;
}

void BM_PreloadEveryBundleCold(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  for (auto _ : state) {
    const fs::path cache = FreshFolder("cold");
    const Figures f = PreloadOnce(cache);
    fs::remove_all(cache);
    if (!Record(state, f)) break;
  }
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PreloadEveryBundleCold)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PreloadEveryBundleWarm(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const fs::path cache = FreshFolder("warm");
  PreloadOnce(cache);  // the earlier launch
  for (auto _ : state)
    if (!Record(state, PreloadOnce(cache))) break;
  fs::remove_all(cache);
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PreloadEveryBundleWarm)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
