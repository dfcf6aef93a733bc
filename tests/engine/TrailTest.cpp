#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/RegisterComponents.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

constexpr Micros kFrame = 16'667;  // what f.Frames() steps by

TrailSettings Settings(float time, float minDistance) {
  TrailSettings s;
  s.time = time;
  s.minVertexDistance = minDistance;
  return s;
}

// Moves the node by step along x before each frame.
void MoveFrames(EngineFixture& f, Node& n, int frames, float step) {
  for (int i = 0; i < frames; ++i) {
    n.SetPosition(n.Position() + Vec3{step, 0, 0});
    f.Frames(1);
  }
}

std::vector<float> Xs(const TrailRenderer& t) {
  std::vector<float> xs;
  for (const TrailPoint& p : t.Points()) xs.push_back(p.position.x);
  return xs;
}

}  // namespace

TEST(Trail, AddsAPointEachTimeTheNodeHasMovedFarEnough) {
  EngineFixture f;
  Node& n = f.NewNode("runner");
  n.SetPosition({0, 2, 0});
  auto& t = n.AddComponent<TrailRenderer>(Settings(10, 0.3f));
  f.Frames(1);
  EXPECT_EQ(Xs(t), std::vector<float>{0});
  f.Frames(5);  // standing still adds nothing
  EXPECT_EQ(t.Points().size(), 1u);

  MoveFrames(f, n, 10, 0.125f);  // a point every third step, when 0.375 from the last
  EXPECT_EQ(Xs(t), (std::vector<float>{0, 0.375f, 0.75f, 1.125f}));
  for (const TrailPoint& p : t.Points()) EXPECT_EQ(p.position.y, 2);
}

TEST(Trail, DropsEachPointOnceItHasLivedItsTime) {
  EngineFixture f;
  Node& n = f.NewNode("runner");
  auto& t = n.AddComponent<TrailRenderer>(Settings(0.5f, 0.01f));
  MoveFrames(f, n, 10, 0.1f);  // a point on each of frames 1..10
  ASSERT_EQ(t.Points().size(), 10u);

  f.Frames(20);  // frame 30: the first point is 29 frames old, 0.483 s
  EXPECT_EQ(t.Points().size(), 10u);
  f.Frames(1);  // 30 frames old, 0.50001 s
  EXPECT_EQ(t.Points().size(), 9u);
  f.Frames(8);  // frame 39: only the last point is left
  EXPECT_EQ(t.Points().size(), 1u);
  f.Frames(1);
  // All gone; a node standing still keeps just a fresh anchor for the strip to start from.
  ASSERT_EQ(t.Points().size(), 1u);
  EXPECT_EQ(t.Points().front().born, 40 * kFrame);
  EXPECT_EQ(t.Points().front().position.x, n.Position().x);
}

TEST(Trail, ClearEmptiesItAndItStartsAgainFromTheNode) {
  EngineFixture f;
  Node& n = f.NewNode("runner");
  auto& t = n.AddComponent<TrailRenderer>(Settings(1, 0.05f));
  MoveFrames(f, n, 5, 0.1f);
  ASSERT_EQ(t.Points().size(), 5u);
  t.Clear();
  EXPECT_TRUE(t.Points().empty());
  n.SetPosition({-4, 0, 0});  // a jump back to the start line
  f.Frames(1);
  EXPECT_EQ(Xs(t), std::vector<float>{-4});
}

TEST(Trail, AHiddenTrailAddsNoPointsAndFadesOut) {
  EngineFixture f;
  Node& n = f.NewNode("runner");
  auto& t = n.AddComponent<TrailRenderer>(Settings(0.25f, 0.05f));
  t.Hide();
  MoveFrames(f, n, 10, 0.1f);
  EXPECT_TRUE(t.Points().empty());

  t.Show();
  MoveFrames(f, n, 3, 0.1f);
  EXPECT_EQ(t.Points().size(), 3u);
  t.Hide();
  MoveFrames(f, n, 3, 0.1f);
  EXPECT_EQ(t.Points().size(), 3u);
  MoveFrames(f, n, 15, 0.1f);  // 0.25 s after the last was made
  EXPECT_TRUE(t.Points().empty());
}

TEST(Trail, SwitchedOffItForgetsItsPoints) {
  EngineFixture f;
  Node& n = f.NewNode("runner");
  auto& t = n.AddComponent<TrailRenderer>(Settings(1, 0.05f));
  MoveFrames(f, n, 4, 0.1f);
  ASSERT_FALSE(t.Points().empty());
  n.SetActive(false);
  EXPECT_TRUE(t.Points().empty());
  MoveFrames(f, n, 4, 0.1f);
  EXPECT_TRUE(t.Points().empty());
}

TEST(Trail, TheStripNarrowsAndFadesFromTheNodeToItsTail) {
  EngineFixture f;
  Node& n = f.NewNode("runner");
  TrailSettings s = Settings(1, 0.5f);
  s.startWidth = 0.5f;
  s.endWidth = 0.f;
  s.startColor = Color{255, 0, 0, 255};
  s.endColor = Color{0, 0, 255, 0};
  auto& t = n.AddComponent<TrailRenderer>(s);
  f.Frames(1);                    // a point at 0
  MoveFrames(f, n, 24, 0.0625f);  // ... then at 0.5, 1, 1.5; the node ends on the last
  ASSERT_EQ(t.Points().size(), 4u);
  n.SetPosition({1.75f, 0, 0});  // half way to the next point: the strip reaches the node

  const Camera& cam = f.engine->MainCamera();
  std::vector<Vertex> v;
  std::vector<int> idx;
  t.BuildGeometry(cam, v, idx);
  ASSERT_EQ(v.size(), 10u);    // two a point, the node's own included
  ASSERT_EQ(idx.size(), 24u);  // two triangles between each pair
  for (int i : idx) EXPECT_LT(std::size_t(i), v.size());

  const float ppu = cam.PixelsPerUnit();
  auto width = [&](int point) {
    return (v[2 * point].position - v[2 * point + 1].position).Length() / ppu;
  };
  EXPECT_NEAR(width(4), 0.5f, 1e-4f);  // at the node: the start width and colour
  EXPECT_EQ(v[8].color, (Color{255, 0, 0, 255}));
  EXPECT_EQ(v[8].position, cam.WorldToScreen({1.75f, 0.25f}));  // across the way it moves
  // The first point is 24 frames old out of a second.
  const float age = float(MicrosToSeconds(24 * kFrame));
  EXPECT_NEAR(width(0), 0.5f * (1 - age), 1e-4f);
  EXPECT_NEAR(v[0].color.a, 255 * (1 - age), 1.f);
  EXPECT_GT(width(0), 0.f);
  EXPECT_LT(width(0), width(3));

  t.Clear();
  t.BuildGeometry(cam, v, idx);
  EXPECT_TRUE(v.empty());
  EXPECT_TRUE(idx.empty());
}

TEST(Trail, TemplateSettingsAreRead) {
  EngineFixture f;
  RegisterRenderComponents();
  const ComponentFactory* make = ComponentRegistry::Find("TrailRenderer");
  ASSERT_NE(make, nullptr);
  TemplateContext ctx{"Test.tmpl.json", "/components/0"};
  auto settings = nlohmann::json::parse(R"({"time": 0.3, "minVertexDistance": 0.05,
      "startWidth": 0.4, "endWidth": 0.1, "startColor": "#ff7777", "endColor": "#ff777700",
      "emitting": false, "order": -2})");
  SettingsReader reader(settings, ctx);
  Node& n = f.NewNode("n");
  (*make)(n, reader);
  reader.Finish();
  auto* t = n.GetComponent<TrailRenderer>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Settings().time, 0.3f);
  EXPECT_EQ(t->Settings().minVertexDistance, 0.05f);
  EXPECT_EQ(t->Settings().startWidth, 0.4f);
  EXPECT_EQ(t->Settings().endWidth, 0.1f);
  EXPECT_EQ(t->Settings().startColor, (Color{255, 0x77, 0x77, 255}));
  EXPECT_EQ(t->Settings().endColor, (Color{255, 0x77, 0x77, 0}));
  EXPECT_FALSE(t->Emitting());
  EXPECT_EQ(t->OrderInLayer(), -2);

  auto zero = nlohmann::json::parse(R"({"time": 0})");
  SettingsReader bad(zero, ctx);
  EXPECT_THROW((*make)(f.NewNode("m"), bad), TemplateError);
}
