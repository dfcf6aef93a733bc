// Frame cost of a busy screen in the in-memory software renderer, and the in-process start-up
// until the game scene's first presented frame with the raster cache warm.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "GameScene.h"
#include "app/App.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// 200 sprites, 10 trails, 5 emitters and 20 texts on top of the game scene, every frame moving.
// They are made once the game scene is up: nodes made in the loading scene go with it.
void BM_FrameBusyScene(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-render";
  fs::remove_all(dir);
  std::string error;
  auto game = bench::GameAtSize(dir, 540, 960, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  app::App& a = *game;
  Engine& e = a.Engine();
  Scene& s = e.Scenes().Active();
  // A picture the preload has cached; without one the sprites would draw nothing.
  SpritePtr hamster = e.Assets().Cached<Sprite>("Art/Game/Bush.svg");
  if (!hamster) {
    state.SkipWithError("Art/Game/Bush.svg is not cached after the preload");
    a.Quit();
    game.reset();
    fs::remove_all(dir);
    return;
  }
  std::vector<Node*> movers;
  for (int i = 0; i < 200; ++i) {
    Node& n = s.CreateNode("Sprite");
    n.SetLocalPosition({float(i % 10) * 0.5f - 2.5f, float(i / 10) * 0.45f - 4.5f, 0});
    n.SetLocalScale({0.4f, 0.4f, 1});
    n.AddComponent<SpriteRenderer>(hamster, "Default", i);
    movers.push_back(&n);
  }
  std::vector<Node*> trails;
  for (int i = 0; i < 10; ++i) {
    Node& n = s.CreateNode("Trail");
    n.AddComponent<TrailRenderer>(TrailSettings{});
    trails.push_back(&n);
  }
  std::vector<ParticleEmitter*> emitters;
  for (int i = 0; i < 5; ++i) {
    Node& n = s.CreateNode("Burst");
    n.SetLocalPosition({float(i) - 2.f, 0, 0});
    emitters.push_back(&n.AddComponent<ParticleEmitter>(ParticleSettings{}));
  }
  for (int i = 0; i < 20; ++i) {
    Node& n = s.CreateNode("Amount");
    n.SetLocalPosition({float(i % 4) - 1.5f, float(i / 4) - 2.f, 0});
    TextSettings ts;
    ts.font = "Rounded";
    ts.size = 0.4f;
    n.AddComponent<TextRenderer>(fmt::format("+{}", 1000 + i * 37), ts);
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    float t = float(frame) / 60.f;
    for (std::size_t i = 0; i < trails.size(); ++i)
      trails[i]->SetLocalPosition(
          {2.f * std::cos(t * 3 + float(i)), 2.f * std::sin(t * 3 + float(i)), 0});
    for (std::size_t i = 0; i < movers.size(); i += 7)
      movers[i]->SetLocalEulerAngles({0, 0, t * 90});
    if (frame % 60 == 0)
      for (auto* em : emitters) em->Play();
    bench::Frame(a);
  }
  a.Quit();
  game.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_FrameBusyScene)->Unit(benchmark::kMicrosecond);

// Boot to the game scene's first presented frame in-process, with the raster cache already warm.
void BM_BootToGameSceneWarm(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-boot";
  fs::remove_all(dir);
  std::string error;
  if (!bench::GameAtSize(dir, 540, 960, error)) {  // the earlier launch
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    app::App a(bench::HeadlessOptions(dir));
    if (!a.Boot(error) || !bench::RunToGameScene(a, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    // The teardown is no part of the start.
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    a.Quit();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_BootToGameSceneWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::Short() ? 1 : 10);

}  // namespace
