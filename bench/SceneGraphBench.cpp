// World-transform update of a scene the size of a full board with its runners and effects.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

using namespace engine;

// 300 nodes, three levels deep; every frame the 20 top nodes move, which dirties their subtrees,
// and every node's world position is read, as the renderer does.
void BM_WorldTransformUpdate300(benchmark::State& state) {
  Engine e(std::make_unique<FakeClock>(DateTime{}), std::make_unique<SeededRandom>(1));
  Scene& s = e.Scenes().Active();
  std::vector<Node*> tops, all;
  for (int i = 0; i < 20; ++i) {
    Node& t = s.CreateNode("Top");
    tops.push_back(&t);
    all.push_back(&t);
    for (int j = 0; j < 4; ++j) {
      Node& c = t.AddChild("Child");
      c.SetLocalPosition({float(j), 0.5f, 0});
      c.SetLocalEulerAngles({0, 0, 10.f * float(j)});
      all.push_back(&c);
      for (int k = 0; k < 2; ++k) {
        Node& g = c.AddChild("Leaf");
        g.SetLocalScale({0.5f, 0.5f, 1});
        all.push_back(&g);
      }
    }
  }
  while (all.size() < 300) {
    all.push_back(&s.CreateNode("Loose"));
  }
  float t = 0;
  for (auto _ : state) {
    t += 0.016f;
    for (Node* n : tops) n->SetLocalPosition({t, -t, 0});
    float sum = 0;
    for (Node* n : all) sum += n->Position().x;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["nodes"] = double(all.size());
}
BENCHMARK(BM_WorldTransformUpdate300);

}  // namespace
