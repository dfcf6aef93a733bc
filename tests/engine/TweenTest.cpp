#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Frames of 1/60 s: 30 of them are 0.50001 s, so a 0.5 s tween finishes on the 30th.
constexpr int kHalfSecond = 30;

// Stands in for a sprite renderer.
class FakeAlpha : public Component, public IAlphaTarget {
 public:
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  Node& AlphaNode() const override { return GetNode(); }
  float alpha = 1.f;
};

// Local positions of a shake, one per frame, until it ends.
std::vector<Vec3> ShakePath(EngineFixture& f, IRandom* random, float randomness = 90) {
  Node& n = f.NewNode("shaken");
  TweenHandle h =
      f.engine->Tweens().ShakePosition(n, 0.5f, {1, 1, 0}, 10, randomness, true, random);
  std::vector<Vec3> path;
  while (h.IsActive()) {
    f.Frames(1);
    path.push_back(n.LocalPosition());
  }
  return path;
}

// The same, in an engine of its own seeded with engineSeed. One engine at a time: the shake reads
// the current engine's random source.
std::vector<Vec3> FreshShakePath(std::uint64_t engineSeed, IRandom* random) {
  EngineFixture f;
  f.engine->SetRandom(std::make_unique<SeededRandom>(engineSeed));
  return ShakePath(f, random);
}

}  // namespace

TEST(Tween, MoveLandsExactlyAndCompletesOnceWithTheHandleDropped) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  n.SetPosition({1, 1, 1});
  // Ends no lerp step would reach exactly.
  const Vec3 end{0.1f, 0.3f, -0.7f};
  int completed = 0, updates = 0;
  Tweens().Move(n, end, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completed;
  });

  f.Frames(kHalfSecond - 1);
  EXPECT_EQ(completed, 0);
  EXPECT_NEAR(n.Position().x, 1 + (0.1f - 1) * 29 * 16'667 / 500'000.f, 1e-4f);
  EXPECT_EQ(Tweens().ActiveCount(), 1u);

  f.Frames(1);
  EXPECT_EQ(n.Position(), end);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(updates, kHalfSecond);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);

  f.Frames(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(n.Position(), end);
}

TEST(Tween, ScaleAndSingleAxisMovesLandExactly) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  n.SetLocalPosition({5, 5, 5});
  Tweens().Scale(n, 1.3f, 0.2f);
  Tweens().Scale(f.NewNode("other"), {0.7f, 0.9f, 1.1f}, 0.2f);
  // Two axes driven by two tweens with their own eases, as a hop would be.
  Tweens().MoveLocalX(n, 0.3f, 0.5f).SetEase(Ease::Linear);
  Tweens().MoveLocalY(n, -0.9f, 0.25f).SetEase(Ease::OutBack);
  f.Frames(kHalfSecond);
  EXPECT_EQ(n.LocalScale(), Vec3(1.3f, 1.3f, 1.3f));
  EXPECT_EQ(f.engine->Scenes().Active().Find("other")->LocalScale(), Vec3(0.7f, 0.9f, 1.1f));
  EXPECT_EQ(n.LocalPosition(), Vec3(0.3f, -0.9f, 5));
}

TEST(Tween, DelayWaitsAndTheStartIsCapturedWhenItStarts) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  TweenHandle h = Tweens().MoveLocalX(n, 10, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
  f.Frames(10);
  n.SetLocalPosition({4, 0, 0});  // moved by game code while the tween waits
  f.Frames(kHalfSecond - 11);
  EXPECT_EQ(n.LocalPosition().x, 4.f);
  EXPECT_TRUE(h.IsActive());

  f.Frames(kHalfSecond + 1);  // half of the move: from 4, not from 0
  EXPECT_NEAR(n.LocalPosition().x, 7.f, 1e-3f);
  f.Frames(kHalfSecond - 1);
  EXPECT_LT(n.LocalPosition().x, 10.f);
  f.Frames(1);
  EXPECT_EQ(n.LocalPosition().x, 10.f);
  EXPECT_FALSE(h.IsActive());
}

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOneContinuously) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(ApplyEase(e, 0.f), 0.f);
    EXPECT_EQ(ApplyEase(e, 1.f), 1.f);
    EXPECT_EQ(ApplyEase(e, -2.f), 0.f);
    EXPECT_EQ(ApplyEase(e, 3.f), 1.f);
    // The formulas themselves approach the ends (no jump on the first or last frame).
    EXPECT_NEAR(ApplyEase(e, 1e-6f), 0.f, 0.01f);
    EXPECT_NEAR(ApplyEase(e, 1.f - 1e-6f), 1.f, 0.01f);
  }
}

TEST(TweenEase, MidpointsFollowTheirShapes) {
  EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::InOutCubic, 0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::InOutSine, 0.25f), (1 - std::sqrt(0.5f)) / 2);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::OutExpo, 0.5f), 0.96875f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::OutBounce, 0.5f), 0.765625f);
  // Back dips below zero before it goes: 2.70158 * 0.125 - 1.70158 * 0.25.
  EXPECT_NEAR(ApplyEase(Ease::InBack, 0.5f), -0.0876975f, 1e-6f);
  EXPECT_GT(ApplyEase(Ease::OutElastic, 0.2f), 1.f);
}

TEST(TweenEase, TheTweenFollowsItsEase) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  Tweens().MoveLocalX(n, 8, 1.f).SetEase(Ease::InQuad);
  f.Frames(kHalfSecond);
  EXPECT_NEAR(n.LocalPosition().x, 2.f, 1e-3f);
}

TEST(TweenCurve, HermiteSegmentsWithGivenAndDefaultTangents) {
  // Two keys without tangents: a straight line.
  EXPECT_FLOAT_EQ(AnimationCurve({{0, 0}, {1, 1}}).Evaluate(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 2, 2, 0).Evaluate(0.5f), 1.5f);
  // Flat tangents: smoothstep, 3s^2 - 2s^3.
  EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut().Evaluate(0.25f), 0.15625f);
  // Given tangents: out 2 at the first key, in 0 at the second.
  EXPECT_FLOAT_EQ(AnimationCurve({{0, 0, 2.f, 2.f}, {1, 1, 0.f, 0.f}}).Evaluate(0.5f), 0.75f);
  // A hill: the middle key's default tangent is flat, the end keys slope towards it.
  AnimationCurve hill{{0, 0}, {1, 0}};
  hill.AddKey({0.5f, 1});
  ASSERT_EQ(hill.Keys().size(), 3u);
  EXPECT_EQ(hill.Keys()[1].time, 0.5f);
  EXPECT_FLOAT_EQ(hill.Evaluate(0.5f), 1.f);
  EXPECT_FLOAT_EQ(hill.Evaluate(0.25f), 0.625f);
  EXPECT_FLOAT_EQ(hill.Evaluate(0.75f), 0.625f);
  // Held outside the keys; an infinite tangent steps.
  EXPECT_EQ(hill.Evaluate(-1.f), 0.f);
  EXPECT_EQ(hill.Evaluate(2.f), 0.f);
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(AnimationCurve({{0, 3, inf, inf}, {1, 5}}).Evaluate(0.9f), 3.f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
}

TEST(TweenCurve, ATweenSamplesItsCurveAndStillLandsExactly) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  // Overshoots to 150% halfway, then settles.
  AnimationCurve pop{{0, 0}, {0.5f, 1.5f, 0.f, 0.f}, {1, 1}};
  Tweens().MoveLocalY(n, 0.7f, 1.f).SetEase(pop);
  f.Frames(kHalfSecond);
  EXPECT_NEAR(n.LocalPosition().y, 1.05f, 1e-3f);
  f.Frames(2 * kHalfSecond);
  EXPECT_EQ(n.LocalPosition().y, 0.7f);
}

TEST(Tween, KillByHandleStopsInPlaceOrCompletes) {
  EngineFixture f;
  Node& a = f.NewNode("a");
  Node& b = f.NewNode("b");
  int doneA = 0, doneB = 0;
  TweenHandle ha = Tweens().MoveLocalX(a, 1, 1.f).OnComplete([&] { ++doneA; });
  TweenHandle hb = Tweens().MoveLocalX(b, 0.3f, 1.f).SetDelay(2.f).OnComplete([&] { ++doneB; });
  f.Frames(10);
  const float stoppedAt = a.LocalPosition().x;
  EXPECT_GT(stoppedAt, 0.f);
  ha.Dispose();
  EXPECT_FALSE(ha.IsActive());
  // Completed while still waiting out its delay: straight to the end.
  hb.Complete();
  EXPECT_EQ(b.LocalPosition().x, 0.3f);
  EXPECT_EQ(doneB, 1);
  hb.Complete();  // once only
  f.Frames(120);
  EXPECT_EQ(a.LocalPosition().x, stoppedAt);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST(Tween, KillByTargetReachesItsNodesTweensOnly) {
  EngineFixture f;
  Node& a = f.NewNode("a");
  Node& b = f.NewNode("b");
  auto& alpha = a.AddComponent<FakeAlpha>();
  int doneA = 0, doneB = 0;
  Tweens().MoveLocal(a, {1, 1, 0}, 1.f).OnComplete([&] { ++doneA; });
  Tweens().Fade(alpha, 0.f, 1.f).OnComplete([&] { ++doneA; });
  Tweens().Scale(b, 2.f, 1.f).OnComplete([&] { ++doneB; });
  Tweens().MoveLocalX(b, 0.6f, 1.f).OnComplete([&] { ++doneB; });
  f.Frames(10);
  EXPECT_TRUE(Tweens().IsTweening(&a));

  EXPECT_EQ(Tweens().KillTarget(&a), 2);
  EXPECT_FALSE(Tweens().IsTweening(&a));
  EXPECT_TRUE(Tweens().IsTweening(&b));
  const Vec3 stoppedAt = a.LocalPosition();
  const float stoppedAlpha = alpha.alpha;
  EXPECT_LT(stoppedAlpha, 1.f);

  f.Frames(10);
  EXPECT_EQ(Tweens().KillTarget(&b, true), 2);
  EXPECT_EQ(b.LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(b.LocalPosition().x, 0.6f);
  EXPECT_EQ(doneB, 2);

  f.Frames(60);
  EXPECT_EQ(a.LocalPosition(), stoppedAt);
  EXPECT_EQ(alpha.alpha, stoppedAlpha);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 2);
  EXPECT_EQ(Tweens().KillTarget(&b), 0);
}

TEST(Tween, KillByAlphaTargetLeavesTheNodesOtherTweens) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  auto& alpha = n.AddComponent<FakeAlpha>();
  Tweens().Fade(alpha, 0.25f, 1.f);
  TweenHandle move = Tweens().MoveLocalX(n, 1, 1.f);
  f.Frames(1);
  EXPECT_EQ(Tweens().KillTarget(&alpha, true), 1);
  EXPECT_EQ(alpha.alpha, 0.25f);
  EXPECT_TRUE(move.IsActive());
}

TEST(Tween, ATargetDestroyedMidTweenStopsSilently) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  Node& child = n.AddChild("child");
  auto& alpha = child.AddComponent<FakeAlpha>();
  int completed = 0, counted = 0;
  TweenHandle move = Tweens().MoveLocal(n, {3, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
  TweenHandle fade = Tweens().Fade(alpha, 0.f, 0.5f).OnComplete([&] { ++completed; });
  TweenHandle count =
      Tweens().Count(0, 100, 0.5f, [&](double) { ++counted; }).BindTo(child).OnComplete([&] {
        ++completed;
      });
  f.Frames(10);
  EXPECT_EQ(counted, 10);
  n.Destroy();  // the child and its component go with it at the end of the frame
  f.Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(count.IsActive());
  EXPECT_EQ(counted, 10);
  f.Frames(60);
  move.Complete();  // too late: nothing to touch, nothing to call
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST(Tween, ANodeFreedByASceneLoadStopsItsTweens) {
  EngineFixture f;
  f.engine->Scenes().Register(1, "Next", [](Scene&) {});
  int completed = 0;
  TweenHandle h = Tweens().Scale(f.NewNode("n"), 2.f, 0.5f).OnComplete([&] { ++completed; });
  f.Frames(5);
  // Freed at once, with no Destroy() first: only the node's lifetime tells.
  f.engine->Scenes().LoadSceneNow(1);
  f.Frames(60);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(completed, 0);
}

TEST(Tween, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  const Vec3 start{2, 3, 0.5f};
  const Vec3 strength{0.5f, 0.25f, 0};
  n.SetLocalPosition(start);
  TweenHandle h = Tweens().ShakePosition(n, 0.5f, strength);
  // The largest swing, as a share of the strength, in the first and the last third.
  float first = 0, last = 0;
  for (int frame = 1; h.IsActive(); ++frame) {
    ASSERT_LE(frame, kHalfSecond);
    f.Frames(1);
    const Vec3 d = n.LocalPosition() - start;
    ASSERT_LE(std::fabs(d.x), strength.x + 1e-5f);
    ASSERT_LE(std::fabs(d.y), strength.y + 1e-5f);
    ASSERT_EQ(d.z, 0.f);
    const float share = Vec3(d.x / strength.x, d.y / strength.y, 0).Length();
    if (frame <= 10) first = std::max(first, share);
    if (frame > 20) last = std::max(last, share);
  }
  EXPECT_EQ(n.LocalPosition(), start);
  // It did shake, and fading out shrank the last swings.
  EXPECT_GT(first, 0.9f);
  EXPECT_LT(last, 0.5f);

  n.SetLocalScale({1, 1, 1});
  Tweens().ShakeScale(n, 0.3f, {0.2f, 0.2f, 0.2f}, 20, 90, false);
  f.Frames(10);
  EXPECT_NE(n.LocalScale(), Vec3::One());
  f.Frames(10);
  EXPECT_EQ(n.LocalScale(), Vec3::One());
}

TEST(Tween, ShakeIsDeterministicForASeedAndUsesTheEnginesRandom) {
  const auto path = FreshShakePath(1, nullptr);
  EXPECT_EQ(path, FreshShakePath(1, nullptr));
  EXPECT_NE(path, FreshShakePath(2, nullptr));
  // A random source passed in is used instead of the engine's.
  SeededRandom r1(5), r2(5);
  EXPECT_EQ(FreshShakePath(1, &r1), FreshShakePath(2, &r2));
}

TEST(Tween, ShakeWithoutRandomnessSwingsAlongOneLine) {
  EngineFixture f;
  const auto path = ShakePath(f, nullptr, 0);
  const Vec3 first = path.front();
  ASSERT_GT(first.Length(), 0.01f);
  for (const Vec3& p : path) EXPECT_NEAR(first.x * p.y - first.y * p.x, 0.f, 1e-4f);
}

TEST(Tween, CountAndGetterSetterReachTheExactEnd) {
  EngineFixture f;
  std::vector<double> seen;
  int completed = 0;
  Tweens().Count(10.5, 1234567.25, 1.f, [&](double v) { seen.push_back(v); }).OnComplete([&] {
    ++completed;
  });
  float volume = 0.2f;
  Tweens().To([&] { return volume; }, [&](float v) { volume = v; }, 0.9f, 0.5f);
  f.Frames(4 * kHalfSecond);
  ASSERT_EQ(seen.size(), 2u * kHalfSecond);
  EXPECT_EQ(seen.back(), 1234567.25);
  EXPECT_GT(seen.front(), 10.5);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(volume, 0.9f);
}

TEST(Tween, CallbacksMayMakeAndKillTweensSafely) {
  EngineFixture f;
  Node& a = f.NewNode("a");
  Node& b = f.NewNode("b");
  Node& c = f.NewNode("c");
  int cDone = 0;
  TweenHandle made;
  TweenHandle victim = Tweens().MoveLocalX(c, 5, 1.f).OnComplete([&] { ++cDone; });
  Tweens().MoveLocalX(a, 1, 0.5f).OnComplete([&] {
    victim.Dispose();
    made = Tweens().MoveLocalX(b, 6, 1.f).SetEase(Ease::Linear);
  });
  f.Frames(kHalfSecond);
  ASSERT_TRUE(made.IsActive());
  // Made during the advance: it starts with the next one.
  EXPECT_EQ(b.LocalPosition().x, 0.f);
  f.Frames(1);
  EXPECT_NEAR(b.LocalPosition().x, 6 * 0.016667f, 1e-4f);
  const float cAt = c.LocalPosition().x;
  f.Frames(2 * kHalfSecond);
  EXPECT_EQ(b.LocalPosition().x, 6.f);
  EXPECT_EQ(c.LocalPosition().x, cAt);
  EXPECT_EQ(cDone, 0);

  // Killing everything from inside a callback, with a later tween still due this frame.
  Node& d = f.NewNode("d");
  int later = 0;
  Tweens().MoveLocalX(d, 1, 0.1f).OnComplete([&] { Tweens().KillAll(); });
  Tweens().MoveLocalY(d, 1, 0.1f).OnComplete([&] { ++later; });
  f.Frames(10);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST(Tween, RealTimeRunsWhileScaledTimeIsPaused) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  TweenHandle scaled = Tweens().MoveLocalX(n, 1, 0.5f);
  TweenHandle real = Tweens().MoveLocalY(n, 1, 0.5f).SetTimeKind(TimeKind::Real);
  f.engine->GetTime().SetTimeScale(0);
  f.Frames(kHalfSecond);
  EXPECT_EQ(n.LocalPosition().x, 0.f);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_EQ(n.LocalPosition().y, 1.f);
  EXPECT_FALSE(real.IsActive());
}

TEST(Tween, LoopsRestartOrYoyoAndCompleteAfterTheLastPlay) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  int yoyoDone = 0, restartDone = 0;
  Tweens()
      .MoveLocalX(n, 0.9f, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++yoyoDone; });
  Tweens().MoveLocalY(n, 0.9f, 0.25f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
    ++restartDone;
  });
  f.Frames(16);  // just into the y tween's second play: back near its start
  EXPECT_LT(n.LocalPosition().y, 0.1f);
  f.Frames(16);  // just into the x tween's backward play
  EXPECT_GT(n.LocalPosition().x, 0.8f);
  f.Frames(12);
  EXPECT_EQ(restartDone, 0);
  f.Frames(1);  // 0.75 s: three plays of the y tween
  EXPECT_EQ(restartDone, 1);
  EXPECT_EQ(n.LocalPosition().y, 0.9f);
  f.Frames(14);
  EXPECT_EQ(yoyoDone, 0);
  f.Frames(1);  // 1 s: the yoyo is back where it began
  EXPECT_EQ(yoyoDone, 1);
  EXPECT_EQ(n.LocalPosition().x, 0.f);

  TweenHandle forever = Tweens().Scale(n, 2.f, 0.1f).SetLoops(-1, LoopType::Yoyo);
  f.Frames(120);
  EXPECT_TRUE(forever.IsActive());
  forever.Complete();
  EXPECT_EQ(n.LocalScale(), Vec3(2, 2, 2));
}

TEST(Tween, RelativeEndsAreOffsetsFromTheStart) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  n.SetLocalPosition({2, 1, 0});
  Tweens().MoveLocal(n, {1, -1, 0}, 0.2f).SetRelative();
  Tweens().MoveLocalZ(n, 0.5f, 0.2f).SetRelative().SetDelay(0.3f);
  f.Frames(kHalfSecond);
  EXPECT_EQ(n.LocalPosition(), Vec3(3, 0, 0.5f));
}
