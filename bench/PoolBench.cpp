// Handing a runner-sized object out of the pool and taking it back, against making it from its
// template and destroying it each time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/DataLoaders.h"
#include "engine/core/Instances.h"
#include "engine/templates/CoreComponents.h"
#include "engine/templates/TemplateLoader.h"
#include "game/assets/PoolSystem.h"
#include "game/assets/ResourceStation.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

// A body, its shadow, a hit box and a trail anchor: the shape of a pooled runner.
constexpr const char* kRunner = R"({"name": "Runner", "components": [
  {"type": "BoxCollider2D", "size": [1, 1], "trigger": true}], "children": [
  {"name": "Shadow", "position": [0, -0.4], "components": [{"type": "ColorRect", "size": [0.8, 0.2]}]},
  {"name": "Body", "components": [{"type": "ColorRect", "size": [1, 1], "color": "#d98b3f"}],
   "children": [{"name": "Ear", "position": [0.3, 0.5], "components": [
     {"type": "ColorRect", "size": [0.2, 0.2]}]}]},
  {"name": "Trail", "position": [-0.5, 0]}]})";

struct PoolWorld {
  fs::path root =
      fs::temp_directory_path() / ("hl-pool-bench-" + std::to_string(std::random_device{}()));
  std::unique_ptr<engine::Engine> engine;
  engine::Node* board = nullptr;

  PoolWorld() {
    fs::create_directories(root / "Prefab/Game");
    std::ofstream(root / "Prefab/Game/Runner.tmpl.json") << kRunner;
    engine =
        std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>(engine::DateTime{}),
                                         std::make_unique<engine::SeededRandom>(1));
    engine->SetAssetRoot(root);
    engine::RegisterCoreComponents();
    engine::RegisterDataLoaders(engine->Assets());
    engine::RegisterTemplateLoader(engine->Assets());
    auto load = ResourceStation::LoadAsset(eBundle::Game, "Runner", sFileExtension::Prefab);
    while (!load.IsDone()) engine->Frame(16'667);
    load.Result();  // throws when the template is broken
    board = &engine->Scenes().Active().CreateNode("Board");
  }
  ~PoolWorld() {
    engine::InstanceRegistry::ResetAll();
    engine.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

void BM_PoolGetRecover(benchmark::State& state) {
  PoolWorld w;
  PoolSystem& pool = PoolSystem::Instance();
  for (auto _ : state) {
    auto get = pool.Get<engine::Node>(eBundle::Game, "Runner", sFileExtension::Prefab, w.board);
    engine::Node* runner = get.Result();  // served at once from the cache or the pool
    benchmark::DoNotOptimize(runner);
    pool.Recover(runner);
  }
  state.counters["idle"] = double(pool.IdleCount("Runner"));
}
BENCHMARK(BM_PoolGetRecover);

void BM_InstantiateDestroy(benchmark::State& state) {
  PoolWorld w;
  for (auto _ : state) {
    auto make = ResourceStation::LoadInstance(eBundle::Game, "Runner", w.board);
    engine::Node* runner = make.Result();
    benchmark::DoNotOptimize(runner);
    runner->Destroy();
    w.engine->Scenes().FlushDestroyed();
  }
}
BENCHMARK(BM_InstantiateDestroy);

}  // namespace
