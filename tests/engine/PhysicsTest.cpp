/*
 * Checks box colliders at two levels: the geometry of overlaps and world bounds, and the trigger
 * events an engine frame delivers. The geometry tests mostly ask BoxCollider2D or Physics2D
 * directly and need no frame, because the answers follow the nodes' current state. The trigger
 * tests move, switch or destroy nodes and then run a frame, which compares the overlapping pairs
 * with those known before and calls the handlers on both nodes. World supplies the engine and the
 * boxes, and TriggerLog turns each callback into a line of text to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

// Writes down the trigger events its node receives, in order. The events member goes away with the
// component, so a test that destroys nodes passes a shared log as well.
struct TriggerLog : Component, ITriggerHandler {
  explicit TriggerLog(std::vector<std::string>* into = nullptr) : shared(into) {}
  std::vector<std::string> events;
  std::vector<std::string>* shared;  // outlives the node, for objects that get destroyed
  void Record(std::string e) {
    // The shared log needs the receiving node's name in front, as in "coin: enter collector". This
    // copy has to be made first, because the next line moves the text away.
    if (shared) shared->push_back(GetNode().Name() + ": " + e);
    events.push_back(std::move(e));
  }
  void OnTriggerEnter2D(BoxCollider2D& other) override {
    Record("enter " + other.GetNode().Name());
  }
  void OnTriggerExit2D(BoxCollider2D& other) override { Record("exit " + other.GetNode().Name()); }
};

// Destroys coins that enter it, as a collector would.
struct Eater : Component, ITriggerHandler {
  // Destroys the node from inside the callback, while the engine is still delivering the frame's
  // events.
  void OnTriggerEnter2D(BoxCollider2D& other) override {
    if (other.GetNode().Name() == "coin") other.GetNode().Destroy();
  }
};

// A small engine with a fake clock and a fixed seed, so that each run is the same. The scene owns
// the nodes, and Box returns a reference that is valid until its node is destroyed.
struct World {
  Engine e{std::make_unique<FakeClock>(DateTime{}), std::make_unique<SeededRandom>(1)};
  // The position is the centre of the box: size {2, 2} at {0, 0} spans -1 to 1 on both axes.
  // Without a trigger argument the box is solid.
  Node& Box(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false) {
    Node& n = e.Scenes().Active().CreateNode(name);
    n.SetPosition({pos, 0});
    n.AddComponent<BoxCollider2D>(size, Vec2{}, trigger);
    return n;
  }
  void Frame() { e.Frame(16'667); }
};

// The node must have a BoxCollider2D, as the pointer is dereferenced without a test.
BoxCollider2D& Col(Node& n) {
  return *n.GetComponent<BoxCollider2D>();
}

}  // namespace

TEST(ColliderOverlap, EdgesAreInclusive) {
  // a spans [-1,1] on both axes.
  struct Case {
    const char* what;
    // These describe b. At x = 2 with width 2 it spans 1 to 3 and shares the edge x = 1 with a; at
    // 2.01 it starts at 1.01 and misses.
    Vec2 pos, size;
    bool overlaps;
  } cases[] = {
      {"touching the right edge", {2, 0}, {2, 2}, true},
      {"touching a corner", {-2, 2}, {2, 2}, true},
      {"gap to the right", {2.01f, 0}, {2, 2}, false},
      {"gap above", {0, 2.5f}, {2, 2}, false},
      {"inside", {0.2f, -0.3f}, {0.5f, 0.5f}, true},
      {"zero-size box on the edge", {0, -1}, {0, 0}, true},
  };
  for (const Case& c : cases) {
    World w;
    Node& a = w.Box("a", {0, 0}, {2, 2});
    Node& b = w.Box("b", c.pos, c.size);
    // Asked both ways round, since the answer must not depend on which box comes first.
    EXPECT_EQ(BoxCollider2D::Overlap(Col(a), Col(b)), c.overlaps) << c.what;
    EXPECT_EQ(BoxCollider2D::Overlap(Col(b), Col(a)), c.overlaps) << c.what;
  }
  World w;
  Node& a = w.Box("a", {0, 0}, {2, 2});
  // The corner itself counts as inside, just as edges do between two boxes.
  EXPECT_TRUE(Col(a).OverlapPoint({1, -1}));
  EXPECT_FALSE(Col(a).OverlapPoint({1.001f, 0}));
}

TEST(ColliderOverlap, DeadCollidersNeverOverlap) {
  struct Case {
    const char* what;
    // Each way to kill the collider comes with the call that undoes it, so the loop can also check
    // that b comes back.
    void (*kill)(Node& b);
    void (*revive)(Node& b);
  } cases[] = {
      {"disabled", [](Node& b) { Col(b).SetEnabled(false); },
       [](Node& b) { Col(b).SetEnabled(true); }},
      {"inactive node", [](Node& b) { b.SetActive(false); }, [](Node& b) { b.SetActive(true); }},
      {"inactive parent", [](Node& b) { b.Parent()->SetActive(false); },
       [](Node& b) { b.Parent()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    World w;
    Node& a = w.Box("a", {0, 0}, {2, 2});
    // b hangs under a parent of its own so that the parent can be switched off without touching b
    // or a.
    Node& parent = w.e.Scenes().Active().CreateNode("parent");
    Node& b = parent.AddChild("b");
    b.AddComponent<BoxCollider2D>(Vec2{1, 1});
    // The boxes must overlap to begin with, or the checks after the kill would prove nothing.
    ASSERT_TRUE(BoxCollider2D::Overlap(Col(a), Col(b))) << c.what;

    c.kill(b);
    // No frame has run since the kill, so the change must count at once.
    EXPECT_FALSE(BoxCollider2D::Overlap(Col(a), Col(b))) << c.what;
    EXPECT_FALSE(BoxCollider2D::Overlap(Col(b), Col(a))) << c.what;
    EXPECT_FALSE(Col(b).OverlapPoint({0, 0})) << c.what;
    // Both boxes cover the origin, but the query may return only the live one.
    EXPECT_EQ(Physics2D::OverlapPoint(w.e.Scenes(), {0, 0}), std::vector<BoxCollider2D*>{&Col(a)})
        << c.what;

    c.revive(b);
    EXPECT_TRUE(BoxCollider2D::Overlap(Col(a), Col(b))) << c.what;
  }
}

TEST(ColliderBounds, FollowWorldScaleAndIgnoreRotation) {
  World w;
  Node& parent = w.e.Scenes().Active().CreateNode("parent");
  parent.SetLocalPosition({1, 1, 0});
  parent.SetLocalScale({2, 3, 1});
  Node& child = parent.AddChild("child");
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalScale({0.5f, 1, 1});
  auto& box = child.AddComponent<BoxCollider2D>(Vec2{2, 2}, Vec2{0, 1});

  // Centre: (1,1) + parent scale * (child (1,0) + child scale * offset (0,1)) = (3,4).
  // Size: (2,2) scaled by 0.5*2 and 1*3 = (2,6).
  Bounds2D b = box.WorldBounds();
  // A centre of (3,4) and half sizes of 1 and 3 give corners at (2,1) and (4,7).
  EXPECT_TRUE(NearlyEqual({b.min, 0}, {2, 1, 0})) << b.min.x << "," << b.min.y;
  EXPECT_TRUE(NearlyEqual({b.max, 0}, {4, 7, 0})) << b.max.x << "," << b.max.y;

  // A mirrored, turned parent moves the box but keeps it upright and its size positive.
  parent.SetLocalScale({-2, 3, 1});
  child.SetLocalEulerAngles({0, 0, 45});
  b = box.WorldBounds();
  // The minus sign of the mirror drops out and the turn does not widen the box: 2 * 0.5 * 2 = 2
  // and 2 * 1 * 3 = 6, as before.
  EXPECT_NEAR(b.Size().x, 2, 1e-4);
  EXPECT_NEAR(b.Size().y, 6, 1e-4);
  // The offset turns with the child: (1,0) + (-sin 45, cos 45), then the parent's (-2,3) and (1,1).
  EXPECT_NEAR(b.Center().x, 0.4142, 1e-3);
  // In numbers, the child's point is (0.2929, 0.7071), so x is 0.2929 * -2 + 1 = 0.4142 and y is
  // 0.7071 * 3 + 1 = 3.1213.
  EXPECT_NEAR(b.Center().y, 3.1213, 1e-3);

  // The world query sees the scaled box, not the local one.
  EXPECT_EQ(Physics2D::OverlapPoint(w.e.Scenes(), b.Center() + Vec2{0, 2.9f}).size(), 1u);
}

TEST(Trigger, EntersOncePerEntryOnBothNodes) {
  World w;
  // Only this box is a trigger, yet both nodes are told about the pair.
  Node& area = w.Box("area", {0, 0}, {1, 1}, /*trigger=*/true);
  Node& mover = w.Box("mover", {5, 0}, {1, 1});
  auto& areaLog = area.AddComponent<TriggerLog>();
  auto& moverLog = mover.AddComponent<TriggerLog>();
  using Log = std::vector<std::string>;

  w.Frame();
  EXPECT_EQ(areaLog.events, Log{});

  // The area ends at x = 0.5 and the mover now starts there.
  mover.SetPosition({1, 0, 0});  // edges touch
  w.Frame();
  w.Frame();  // staying inside is not a new entry
  EXPECT_EQ(areaLog.events, Log{"enter mover"});
  EXPECT_EQ(moverLog.events, Log{"enter area"});

  mover.SetPosition({3, 0, 0});
  // This frame runs while the boxes are apart, so the exit is delivered before the next entry.
  w.Frame();
  mover.SetPosition({0.2f, 0, 0});
  w.Frame();
  w.Frame();
  EXPECT_EQ(areaLog.events, (Log{"enter mover", "exit mover", "enter mover"}));
  EXPECT_EQ(moverLog.events, (Log{"enter area", "exit area", "enter area"}));
}

TEST(Trigger, OnlyPairsWithATriggerAndLiveCollidersCount) {
  World w;
  Node& a = w.Box("a", {0, 0}, {1, 1});
  Node& b = w.Box("b", {0, 0}, {1, 1});
  auto& log = a.AddComponent<TriggerLog>();
  using Log = std::vector<std::string>;
  w.Frame();
  EXPECT_EQ(log.events, Log{}) << "two solid boxes are no trigger";

  // The boxes already overlap, so becoming a trigger is enough to count as an entry on the next
  // frame.
  Col(b).SetTrigger(true);
  w.Frame();
  EXPECT_EQ(log.events, Log{"enter b"});

  // Disabled, it drops out silently; enabled again while overlapping, it enters again.
  Col(b).SetEnabled(false);
  w.Frame();
  // The pair is forgotten at once, which is why enabling the collider again counts as a new entry.
  EXPECT_EQ(w.e.Physics().OverlappingPairCount(), 0u);
  Col(b).SetEnabled(true);
  w.Frame();
  EXPECT_EQ(log.events, (Log{"enter b", "enter b"}));

  // A destroyed collider leaves its pair; a new one in its place enters afresh.
  b.Destroy();
  w.Frame();
  w.Box("c", {0, 0}, {1, 1}, true);
  w.Frame();
  // No "exit b" appears, neither for the disabling nor for the destruction.
  EXPECT_EQ(log.events, (Log{"enter b", "enter b", "enter c"}));
}

TEST(Trigger, AHandlerMayDestroyTheOtherObject) {
  World w;
  std::vector<std::string> log;
  Node& collector = w.Box("collector", {0, 0}, {1, 1}, true);
  // The order of these two components matters: with the log first, the collector would record the
  // coin before it was destroyed.
  collector.AddComponent<Eater>();
  collector.AddComponent<TriggerLog>(&log);
  Node& coin = w.Box("coin", {0.5f, 0}, {1, 1});
  coin.AddComponent<TriggerLog>(&log);
  // The bystander spans -1 to 0 and the coin 0 to 1, so they touch each other too, but neither is
  // a trigger and that pair gives no event.
  Node& bystander = w.Box("bystander", {-0.5f, 0}, {1, 1});
  bystander.AddComponent<TriggerLog>(&log);

  w.Frame();
  // The eater runs first and the coin is gone at once: nobody hears about it any more, and the
  // other pair is still delivered.
  EXPECT_EQ(log,
            (std::vector<std::string>{"collector: enter bystander", "bystander: enter collector"}));
  EXPECT_EQ(w.e.Scenes().Active().Find("coin"), nullptr);
  w.Frame();
  // The second frame adds neither an exit for the destroyed coin nor a second entry for the
  // bystander.
  EXPECT_EQ(log.size(), 2u);
}
