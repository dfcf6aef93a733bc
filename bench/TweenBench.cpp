// Cost of advancing the tweens a busy board keeps running: hamsters hopping, boxes popping,
// coins flying and money labels counting.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace {

using namespace engine;

class BenchAlpha final : public Component, public IAlphaTarget {
 public:
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  Node& AlphaNode() const override { return GetNode(); }
  float alpha = 1.f;
};

std::unique_ptr<Engine> MakeEngine() {
  return std::make_unique<Engine>(std::make_unique<FakeClock>(DateTime{}),
                                  std::make_unique<SeededRandom>(1));
}

// 500 tweens that never finish (yoyo loops), of every kind and a spread of eases, on 250 nodes.
void Start500(Engine& e, double& counted) {
  Scene& s = e.Scenes().Active();
  TweenManager& tw = e.Tweens();
  constexpr Ease kEases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce,
                             Ease::InOutElastic};
  for (int i = 0; i < 250; ++i) {
    Node& n = s.CreateNode("Hopper");
    n.SetLocalPosition({float(i % 10), float(i / 10), 0});
    auto& alpha = n.AddComponent<BenchAlpha>();
    const float d = 0.3f + 0.01f * float(i % 40);
    const Ease ease = kEases[i % 5];
    switch (i % 5) {
      case 0:
        tw.Move(n, {1, 2, 0}, d).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
        tw.Scale(n, 1.2f, d).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        tw.MoveLocalY(n, 3, d).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
        tw.Fade(alpha, 0.f, d).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
        break;
      case 2:
        tw.ShakePosition(n, d, {0.2f, 0.2f, 0}).SetLoops(-1);
        tw.ShakeScale(n, d, {0.1f, 0.1f, 0}).SetLoops(-1);
        break;
      case 3:
        tw.Count(0, 1e9, d, [&counted](double v) { counted += v; }).BindTo(n).SetLoops(-1);
        tw.Scale(n, {1.1f, 0.9f, 1}, d).SetEase(AnimationCurve::EaseInOut()).SetLoops(-1);
        break;
      default:
        tw.MoveLocal(n, {0, 1, 0}, d).SetRelative().SetEase(ease).SetLoops(-1, LoopType::Yoyo);
        tw.MoveX(n, 5, d).SetEase(ease).SetLoops(-1, LoopType::Yoyo).SetTimeKind(TimeKind::Real);
        break;
    }
  }
}

// The tween step alone: 500 running tweens advanced by one 1/60 s frame.
void BM_Advance500Tweens(benchmark::State& state) {
  auto e = MakeEngine();
  double counted = 0;
  Start500(*e, counted);
  Time& time = e->GetTime();
  for (auto _ : state) {
    time.BeginFrame(16'667);
    e->Tweens().Advance(time);
  }
  benchmark::DoNotOptimize(counted);
  state.counters["tweens"] = double(e->Tweens().ActiveCount());
  state.counters["tweens_per_s"] =
      benchmark::Counter(double(state.iterations()) * 500, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Advance500Tweens);

// A whole engine frame carrying the same 500 tweens, for the tweens' share of a frame.
void BM_Frame500Tweens(benchmark::State& state) {
  auto e = MakeEngine();
  double counted = 0;
  Start500(*e, counted);
  for (auto _ : state) e->Frame(16'667);
  benchmark::DoNotOptimize(counted);
}
BENCHMARK(BM_Frame500Tweens);

// Churn: 20 short pops made every frame (about 120 alive at once), each finishing with a callback.
void BM_MakeAndFinishPops(benchmark::State& state) {
  auto e = MakeEngine();
  std::vector<Node*> nodes;
  for (int i = 0; i < 200; ++i) nodes.push_back(&e->Scenes().Active().CreateNode("Box"));
  int finished = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      Node& n = *nodes[next++ % nodes.size()];
      e->Tweens().Scale(n, 1.15f, 0.1f).SetEase(Ease::OutBack).OnComplete([&finished] {
        ++finished;
      });
    }
    e->Frame(16'667);
  }
  state.counters["finished_per_frame"] = double(finished) / double(state.iterations());
}
BENCHMARK(BM_MakeAndFinishPops);

}  // namespace
