/*
 * Runs particle emitters inside a whole engine and checks their life cycle, motion, drawing and
 * template settings. An emitter is added to a node, the fixture steps frames of fixed length, and
 * the tests then read Particles() or the draws a RecordingRenderer collected. The first frame only
 * releases the burst; ageing, gravity and movement start with the second, so many frame counts
 * here are one for the birth plus the steps wanted. Randomness comes from the engine, which lets a
 * test replace it with a seeded or scripted source before the burst leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/RegisterComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "support/EngineFixture.h"
#include "support/RecordingRenderer.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::RecordingRenderer;

namespace {

constexpr Micros kFrame = 16'667;  // what f.Frames() steps by

// Particle positions after a burst of 40 and half a second, in an engine seeded with seed.
std::vector<Vec2> Burst(std::uint64_t seed) {
  EngineFixture f;
  // The source is replaced before the emitter exists, so no draw for the burst can come from the
  // fixture's own random.
  f.engine->SetRandom(std::make_unique<SeededRandom>(seed));
  ParticleSettings s;
  s.count = 40;
  s.lifetime = {1, 2};
  s.gravity = {0, -3};
  auto& e = f.NewNode("fx").AddComponent<ParticleEmitter>(s);
  // This is less than the shortest lifetime of 1 s, so all 40 particles are still there to
  // compare.
  f.Frames(30);
  std::vector<Vec2> out;
  for (const Particle& p : e.Particles()) out.push_back(p.position);
  return out;
}

}  // namespace

TEST(Particle, StopsWhenItsLongestLivedParticleDiesAndSaysSoOnce) {
  EngineFixture f;
  ParticleSettings s;
  s.count = 20;
  s.lifetime = {0.2f, 0.6f};
  int stops = 0;
  Node& n = f.NewNode("fx");
  auto& e = n.AddComponent<ParticleEmitter>(s);
  e.SetOnStopped([&] { ++stops; });
  EXPECT_TRUE(e.IsPlaying());

  f.Frames(1);  // the burst leaves
  ASSERT_EQ(e.Particles().size(), 20u);
  // The search for the shortest starts at 1 s, above the 0.6 s a lifetime can reach.
  Micros longest = 0, shortest = SecondsToMicros(1);
  for (const Particle& p : e.Particles()) {
    longest = std::max(longest, p.lifetime);
    shortest = std::min(shortest, p.lifetime);
  }
  // With nearly equal lifetimes the test could not tell the end of the longest-lived particle from
  // the end of any other.
  ASSERT_GT(longest - shortest, 4 * kFrame) << "the lifetimes should spread over their range";
  // Rounds up to whole frames. A lifetime of 550,000 microseconds gives 33, since 33 * 16,667 =
  // 550,011 is the first step at or past it.
  const int framesToLast = int((longest + kFrame - 1) / kFrame);

  f.Frames(framesToLast - 1);
  EXPECT_TRUE(e.IsPlaying());
  EXPECT_FALSE(e.HasStopped());
  // This holds only while no second particle has a lifetime that ends in the same last frame.
  EXPECT_EQ(e.Particles().size(), 1u);
  EXPECT_EQ(stops, 0);

  f.Frames(1);
  EXPECT_FALSE(e.IsPlaying());
  EXPECT_TRUE(e.HasStopped());
  EXPECT_TRUE(e.Particles().empty());
  EXPECT_EQ(stops, 1);
  // About another second of frames shows that the callback does not repeat.
  f.Frames(60);
  EXPECT_EQ(stops, 1);
}

TEST(Particle, TheSameSeedGivesTheSameBurst) {
  std::vector<Vec2> a = Burst(42), b = Burst(42), c = Burst(43);
  ASSERT_EQ(a.size(), 40u);
  EXPECT_EQ(a, b);
  // Without this, an emitter that ignored the seed would pass as well.
  EXPECT_NE(a, c);
}

TEST(Particle, EachParticleMovesAsTheEnginesRandomSaysAndGravityPulls) {
  EngineFixture f;
  auto random = std::make_unique<ScriptedRandom>();
  // Lifetime, speed, then the angle within the cone, for each particle.
  for (float v : {1.f, 2.f, 0.f, 1.f, 3.f, 45.f}) random->QueueFloat(v);
  f.engine->SetRandom(std::move(random));
  ParticleSettings s;
  s.count = 2;
  // The lifetime and speed ranges are wide enough to hold the scripted lifetimes of 1 and speeds
  // of 2 and 3.
  s.lifetime = {0, 5};
  s.speed = {0, 5};
  s.direction = 0;
  s.spread = 90;
  s.gravity = {0, -10};
  Node& n = f.NewNode("fx");
  n.SetPosition({1, 1, 0});
  n.SetLocalEulerAngles({0, 0, 90});  // the cone turns with the node: 0 degrees now points up
  auto& e = n.AddComponent<ParticleEmitter>(s);
  f.Frames(1);
  ASSERT_EQ(e.Particles().size(), 2u);
  // Gravity has not acted on the frame of birth, so these are the launch velocities. The first
  // particle has speed 2 at 0 + 90 degrees, which is (0, 2); the second has speed 3 at 45 + 90
  // degrees, about (-2.12, 2.12).
  EXPECT_NEAR(e.Particles()[0].velocity.x, 0, 1e-5f);
  EXPECT_NEAR(e.Particles()[0].velocity.y, 2, 1e-5f);
  EXPECT_NEAR(e.Particles()[1].velocity.x, -3 * std::sqrt(0.5f), 1e-5f);  // 135 degrees
  EXPECT_NEAR(e.Particles()[1].velocity.y, 3 * std::sqrt(0.5f), 1e-5f);

  f.Frames(30);
  // t is 0.50001 s, so the first particle should move at about 2 - 5 = -3 and be near height 1 + 1
  // - 1.25 = 0.75, with about 0.083 allowed for the stepping.
  const float t = float(MicrosToSeconds(30 * kFrame));
  const Particle& p = e.Particles()[0];
  EXPECT_NEAR(p.velocity.y, 2 - 10 * t, 1e-4f);
  EXPECT_NEAR(p.position.x, 1, 1e-5f);
  // Stepped integration lands within a frame's worth of the exact curve.
  EXPECT_NEAR(p.position.y, 1 + 2 * t - 5 * t * t, 10 * t * float(MicrosToSeconds(kFrame)));
  // Age is counted in whole microseconds, so it can be compared exactly; the birth frame adds
  // nothing to it.
  EXPECT_EQ(p.age, 30 * kFrame);
}

TEST(Particle, TheBurstLeavesFromWhereTheNodeIsAtTheFirstStep) {
  EngineFixture f;
  Node& n = f.NewNode("fx");
  auto& e = n.AddComponent<ParticleEmitter>();
  n.SetPosition({3, -2, 0});  // as a pooled effect is switched on, then placed
  f.Frames(1);
  ASSERT_FALSE(e.Particles().empty());
  // Exact equality also shows that a particle does not move on the frame it is born.
  for (const Particle& p : e.Particles()) EXPECT_EQ(p.position, (Vec2{3, -2}));
}

TEST(Particle, DrawsEveryParticleInOneBatchSizedAndFadedByAge) {
  EngineFixture f;
  ParticleSettings s;
  s.count = 3;
  // Equal lifetimes and no speed give the three dots one age and one place, so checking the first
  // dot's vertices is enough.
  s.lifetime = {1, 1};
  s.speed = {0, 0};
  s.startSize = 1;
  s.endSize = 0;
  s.startAlpha = 1;
  s.endAlpha = 0;
  s.color = Color{255, 200, 0, 255};
  auto& e = f.NewNode("fx").AddComponent<ParticleEmitter>(s);
  f.Frames(31);  // born on the first, then 0.50001 s old

  RecordingRenderer r;
  RenderScenes(f.engine->Scenes(), f.engine->MainCamera(), r, Color{});
  ASSERT_EQ(r.draws.size(), 1u);
  const auto& d = r.draws[0];
  EXPECT_EQ(d.texture, nullptr);
  ASSERT_EQ(d.vertices.size() % 3, 0u);
  const std::size_t perDot = d.vertices.size() / 3;
  ASSERT_GE(perDot, 5u);
  // Each dot is a fan: one centre vertex and perDot - 1 rim vertices, with one triangle for each
  // rim vertex. With 5 vertices that is 4 triangles, so 12 indices a dot and 36 in all.
  EXPECT_EQ(d.indices.size(), 3 * 3 * (perDot - 1));
  const Vertex& centre = d.vertices[0];
  EXPECT_EQ(centre.position, f.engine->MainCamera().WorldToScreen({0, 0}));
  // Alpha has fallen from 1 to 0.49999 at this age, and 0.49999 * 255 = 127.5 less a little, which
  // is stored as 127.
  EXPECT_EQ(centre.color, (Color{255, 200, 0, 127}));
  EXPECT_EQ(d.vertices[1].color.a, 0);  // soft: nothing left at the rim
  const float radius = (d.vertices[1].position - centre.position).Length();
  // The size is a width in world units, so it is halved for the radius and scaled to pixels.
  EXPECT_NEAR(radius, 0.49999f * f.engine->MainCamera().PixelsPerUnit() / 2, 1e-2f);

  // With a sprite, one textured quad each, still one draw.
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::make_shared<Texture>(nullptr, 64, 64);
  sprite->rect = {0, 0, 64, 64};
  e.SetSprite(sprite);
  RecordingRenderer r2;
  RenderScenes(f.engine->Scenes(), f.engine->MainCamera(), r2, Color{});
  ASSERT_EQ(r2.draws.size(), 1u);
  EXPECT_EQ(r2.draws[0].texture, sprite->texture.get());
  // Three quads have 3 * 4 = 12 vertices and 3 * 6 = 18 indices.
  EXPECT_EQ(r2.draws[0].vertices.size(), 12u);
  EXPECT_EQ(r2.draws[0].indices.size(), 18u);
}

TEST(Particle, SwitchedOffItEndsQuietlyAndSwitchedOnItBurstsAgain) {
  EngineFixture f;
  ParticleSettings s;
  s.lifetime = {0.1f, 0.1f};
  int stops = 0;
  Node& n = f.NewNode("fx");
  auto& e = n.AddComponent<ParticleEmitter>(s);
  e.SetOnStopped([&] { ++stops; });
  // The particles are one step old here, well short of 0.1 s, so the burst is cut off while still
  // alive.
  f.Frames(2);
  n.SetActive(false);
  EXPECT_FALSE(e.IsPlaying());
  EXPECT_FALSE(e.HasStopped());
  f.Frames(20);
  EXPECT_EQ(stops, 0);

  n.SetActive(true);  // back from the pool
  EXPECT_TRUE(e.IsPlaying());
  // Six steps make 100,002 microseconds, just past the lifetime of 100,000.
  f.Frames(1 + 6);  // born, then 0.1 s
  EXPECT_TRUE(e.HasStopped());
  EXPECT_EQ(stops, 1);
}

TEST(Particle, TemplateSettingsAreRead) {
  EngineFixture f;
  // Registration has to come before Find, which looks the factory up by its name.
  RegisterRenderComponents();
  const ComponentFactory* make = ComponentRegistry::Find("ParticleEmitter");
  ASSERT_NE(make, nullptr);
  TemplateContext ctx{"Test.tmpl.json", "/components/0"};
  auto settings = nlohmann::json::parse(R"({"count": 5, "lifetime": 0.4, "speed": [1, 3],
      "direction": 45, "spread": 30, "gravity": [0, -9], "startSize": 0.5, "endSize": 0.1,
      "startAlpha": 0.8, "endAlpha": 0.2, "color": "#ff000080", "order": 4})");
  SettingsReader reader(settings, ctx);
  Node& n = f.NewNode("n");
  (*make)(n, reader);
  reader.Finish();
  const ParticleSettings& p = n.GetComponent<ParticleEmitter>()->Settings();
  EXPECT_EQ(p.count, 5);
  // A single number in place of a pair sets both ends of the range.
  EXPECT_EQ(p.lifetime.min, 0.4f);
  EXPECT_EQ(p.lifetime.max, 0.4f);
  EXPECT_EQ(p.speed.min, 1.f);
  EXPECT_EQ(p.speed.max, 3.f);
  EXPECT_EQ(p.direction, 45.f);
  EXPECT_EQ(p.spread, 30.f);
  EXPECT_EQ(p.gravity, (Vec2{0, -9}));
  EXPECT_EQ(p.startSize, 0.5f);
  EXPECT_EQ(p.endSize, 0.1f);
  EXPECT_EQ(p.startAlpha, 0.8f);
  EXPECT_EQ(p.endAlpha, 0.2f);
  // The last two hex digits are the alpha: 80 is 128.
  EXPECT_EQ(p.color, (Color{255, 0, 0, 128}));
  // The order is kept by the component and not in its ParticleSettings.
  EXPECT_EQ(n.GetComponent<ParticleEmitter>()->OrderInLayer(), 4);

  auto reversed = nlohmann::json::parse(R"({"lifetime": [2, 1]})");
  SettingsReader bad(reversed, ctx);
  // A range whose first number is above its second is refused, not swapped.
  EXPECT_THROW((*make)(f.NewNode("m"), bad), TemplateError);
}
