// The object pool: what is handed back waits hidden under the pool's node and is handed out
// again; what the pool never handed out is only hidden.
#include <gtest/gtest.h>

#include "engine/render/ColorRect.h"
#include "game/assets/PoolSystem.h"
#include "support/AsyncTestHelpers.h"
#include "support/StationFixture.h"

using namespace game;
using engine::LogLevel;
using engine::Node;
using testing_support::RunUntilDone;

namespace {

// Gives each test a pool whose only template, Sparkle, is written to the fixture's directory
// before the first request, so a Get with nothing idle has something to load.
struct PoolFixture : testing_support::StationFixture {
  PoolFixture() {
    dir.Write("Prefab/Particle/Sparkle.tmpl.json",
              R"({"name": "Sparkle", "scale": 0.5, "components": [
                   {"type": "ColorRect", "size": [1, 1], "color": "#fff04e"}]})");
  }
  PoolSystem& Pool() { return PoolSystem::Instance(); }
  // Requests a Sparkle and runs the fixture until the task ends, since a first load may not finish
  // at once. Frames may therefore pass inside this call.
  engine::ColorRect* Get(Node* parent) {
    auto t =
        Pool().Get<engine::ColorRect>(eBundle::Particle, "Sparkle", sFileExtension::Prefab, parent);
    RunUntilDone(f, t);
    // The result is read only from a task that ended without a fault; otherwise callers get
    // nullptr, which they assert on before using the node.
    return t.IsDone() && !t.IsFaulted() ? t.Result() : nullptr;
  }
};

}  // namespace

// Follows one object through a full round: out under Board, idle under the pool's node, out again
// under Track. Its idle count goes 0, 1, 0.
TEST(PoolSystem, ARecoveredObjectIsTheNextOneHandedOutUnderTheNewParent) {
  PoolFixture p;
  Node& board = p.f.NewNode("Board");
  Node& track = p.f.NewNode("Track");

  engine::ColorRect* first = p.Get(&board);
  ASSERT_NE(first, nullptr);
  // This reference stays usable to the end of the test because recovering moves the node and does
  // not destroy it.
  Node& sparkle = first->GetNode();
  EXPECT_EQ(sparkle.Parent(), &board);
  EXPECT_TRUE(p.Pool().IsHandedOut(&sparkle));
  EXPECT_EQ(p.Pool().IdleCount("Sparkle"), 0);

  p.Pool().Recover(&sparkle);
  EXPECT_FALSE(sparkle.ActiveSelf());
  EXPECT_EQ(sparkle.Parent(), &p.Pool().GetNode());
  EXPECT_FALSE(p.Pool().IsHandedOut(&sparkle));
  EXPECT_EQ(p.Pool().IdleCount("Sparkle"), 1);

  // Served from the pool, in the same frame.
  auto again =
      p.Pool().Get<engine::ColorRect>(eBundle::Particle, "Sparkle", sFileExtension::Prefab, &track);
  // No frame has run since the request. Going through the fixture's Get would hide a delay, as it
  // waits for the task.
  ASSERT_TRUE(again.IsDone());
  EXPECT_EQ(again.Result(), first);
  EXPECT_TRUE(sparkle.ActiveSelf());
  EXPECT_EQ(sparkle.Parent(), &track);
  EXPECT_TRUE(p.Pool().IsHandedOut(&sparkle));
  EXPECT_EQ(p.Pool().IdleCount("Sparkle"), 0);

  // With that one out, the next request makes another.
  engine::ColorRect* second = p.Get(&track);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(p.f.log.Count(LogLevel::Error, ""), 0);
}

TEST(PoolSystem, RecoveredActiveItStaysActiveAtScaleZero) {
  PoolFixture p;
  Node& board = p.f.NewNode("Board");
  engine::ColorRect* rect = p.Get(&board);
  ASSERT_NE(rect, nullptr);
  Node& sparkle = rect->GetNode();

  p.Pool().Recover(&sparkle, true);
  EXPECT_TRUE(sparkle.ActiveSelf());
  // The node is still active, so the zero scale is what keeps it from being seen.
  EXPECT_EQ(sparkle.LocalScale(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(sparkle.Parent(), &p.Pool().GetNode());
  EXPECT_EQ(p.Pool().IdleCount("Sparkle"), 1);
  EXPECT_EQ(p.Get(&board), rect);
}

TEST(PoolSystem, WhatThePoolDidNotHandOutIsLoggedAndOnlyHidden) {
  PoolFixture p;
  Node& board = p.f.NewNode("Board");
  Node& stray = board.AddChild("Stray");
  p.Pool().Recover(&stray);
  EXPECT_TRUE(p.f.log.Contains(LogLevel::Error, "Stray does not belong pool object"));
  EXPECT_FALSE(stray.ActiveSelf());
  // A refused node keeps its parent; only its active flag changes.
  EXPECT_EQ(stray.Parent(), &board);
  EXPECT_EQ(p.Pool().IdleCount("Stray"), 0);

  // Handed back twice: the second time it is already the pool's.
  engine::ColorRect* rect = p.Get(&board);
  ASSERT_NE(rect, nullptr);
  p.Pool().Recover(&rect->GetNode());
  // The first recovery ended the handed-out state, so this call is refused and the idle count
  // stays 1. A second entry could give one node to two callers.
  p.Pool().Recover(&rect->GetNode(), true);
  EXPECT_TRUE(p.f.log.Contains(LogLevel::Error, "Sparkle does not belong pool object"));
  EXPECT_EQ(p.Pool().IdleCount("Sparkle"), 1);

  p.Pool().Recover(nullptr);
  EXPECT_TRUE(p.f.log.Contains(LogLevel::Error, "revover is not exist!!!"));
}

TEST(PoolSystem, AnIdleObjectDestroyedElsewhereIsNeverHandedOut) {
  PoolFixture p;
  Node& board = p.f.NewNode("Board");
  engine::ColorRect* first = p.Get(&board);
  // Taken while the first is still out, so the pool must make another; recovering first would
  // return the same object.
  engine::ColorRect* second = p.Get(&board);
  ASSERT_TRUE(first && second);
  p.Pool().Recover(&first->GetNode());
  p.Pool().Recover(&second->GetNode());
  ASSERT_EQ(p.Pool().IdleCount("Sparkle"), 2);

  // One goes at the end of this frame, the other is being destroyed still.
  first->GetNode().Destroy();
  p.f.Frames(1);
  second->GetNode().Destroy();
  // The count drops from 2 to 0, so a node merely waiting for destruction is already excluded.
  EXPECT_EQ(p.Pool().IdleCount("Sparkle"), 0);

  engine::ColorRect* fresh = p.Get(&board);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, second);
  EXPECT_FALSE(fresh->GetNode().IsDestroyPending());
  EXPECT_EQ(fresh->GetNode().Parent(), &board);
  EXPECT_TRUE(p.Pool().IsHandedOut(&fresh->GetNode()));
}
