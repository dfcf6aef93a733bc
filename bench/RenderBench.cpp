// Frame cost of a busy screen in the in-memory software renderer, and the start-up until the
// first frame with every asset preloaded.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "app/App.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

app::AppOptions HeadlessOptions(const fs::path& dir) {
  app::AppOptions o;
  o.dataDir = dir.string();
  o.headless = true;
  o.seed = 1;
  return o;
}

// 200 sprites, 10 trails, 5 emitters and 20 texts on top of the demo scene, every frame moving.
void BM_FrameBusyScene(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-render";
  fs::remove_all(dir);
  app::App a(HeadlessOptions(dir));
  std::string error;
  if (!a.Boot(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine& e = a.Engine();
  Scene& s = e.Scenes().Active();
  SpritePtr hamster = e.Assets().Cached<Sprite>("Demo/Hamster.svg");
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
    a.Step(16'667);
  }
  a.Quit();
}
BENCHMARK(BM_FrameBusyScene)->Unit(benchmark::kMicrosecond);

// Boot to the first rendered frame in-process, with the raster cache already warm.
void BM_BootToFirstFrameWarm(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "hamster-laps-bench-boot";
  fs::remove_all(dir);
  {
    app::App warm(HeadlessOptions(dir));
    std::string error;
    if (!warm.Boot(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  for (auto _ : state) {
    app::App a(HeadlessOptions(dir));
    std::string error;
    a.Boot(error);
    a.Step(16'667);
  }
}
BENCHMARK(BM_BootToFirstFrameWarm)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
