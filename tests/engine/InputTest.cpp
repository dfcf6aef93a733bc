#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/UiHitTester.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sorting.h"
#include "support/Must.h"

using namespace engine;

using testing_support::Must;

namespace {

using Log = std::vector<std::string>;

// Writes "<event> <node>" for every pointer event into a log shared by the whole test.
struct PointerLog : Component,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerClickHandler,
                    IBeginDragHandler,
                    IDragHandler,
                    IEndDragHandler {
  explicit PointerLog(Log& into) : log(into) {}
  Log& log;
  std::vector<PointerEventData> seen;
  void Record(const char* what, const PointerEventData& e) {
    log.push_back(std::string(what) + " " + GetNode().Name());
    seen.push_back(e);
  }
  void OnPointerDown(const PointerEventData& e) override { Record("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Record("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Record("click", e); }
  void OnBeginDrag(const PointerEventData& e) override { Record("begin", e); }
  void OnDrag(const PointerEventData& e) override { Record("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Record("end", e); }
};

struct ClickOnly : Component, IPointerClickHandler {
  explicit ClickOnly(Log& into) : log(into) {}
  Log& log;
  void OnPointerClick(const PointerEventData&) override {
    log.push_back("click " + GetNode().Name());
  }
};

struct Sorted : Component, ISortable {
  explicit Sorted(SortKey k) : key(k) {}
  SortKey key;
  SortKey GetSortKey() const override { return key; }
};

// A UI layer of screen rectangles; the last added is on top.
struct TestUi : IUiHitTester {
  struct Element {
    Vec2 min, max;
    Node* node;
  };
  std::vector<Element> elements;
  Node* HitTest(Vec2 p) override {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
      if (it->min.x <= p.x && p.x <= it->max.x && it->min.y <= p.y && p.y <= it->max.y)
        return it->node;
    return nullptr;
  }
};

struct World {
  Engine e{std::make_unique<FakeClock>(DateTime{}), std::make_unique<SeededRandom>(1)};
  Log log;

  // An object with a box around a world position and, unless bare, a pointer log.
  Node& Object(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, bool bare = false) {
    Node& n = e.Scenes().Active().CreateNode(name);
    n.SetPosition({pos, 0});
    n.AddComponent<BoxCollider2D>(size);
    if (!bare) n.AddComponent<PointerLog>(log);
    return n;
  }
  Node& UiElement(const std::string& name) {
    Node& n = e.Scenes().Active().CreateNode(name);
    n.AddComponent<PointerLog>(log);
    return n;
  }
  // The default camera: 540x960 px, 96 px per unit, world origin at the screen's centre.
  static Vec2 Px(Vec2 world) { return {270 + world.x * 96, 480 - world.y * 96}; }
  void Send(PointerAction a, Vec2 px, int id = 0) {
    e.PushEvent(PointerInput{a, id, px});
    e.Frame(16'667);
  }
  void Tap(Vec2 px, int id = 0) {
    Send(PointerAction::Down, px, id);
    Send(PointerAction::Up, px, id);
  }
};

}  // namespace

TEST(InputRouting, UiTakesTheDownBeforeTheWorld) {
  World w;
  w.Object("board", {0, 0}, {4, 4});
  TestUi lower, upper;
  Node& button = w.UiElement("button");
  Node& backdrop = w.e.Scenes().Active().CreateNode("backdrop");  // no handlers
  lower.elements.push_back({{200, 400}, {340, 560}, &button});
  w.e.GetInput().AddUiLayer(lower);
  w.e.GetInput().AddUiLayer(upper);

  w.Tap(World::Px({0, 0}));
  w.Tap(World::Px({1.5f, 1.5f}));  // outside the button: the board gets it
  EXPECT_EQ(w.log, (Log{"down button", "up button", "click button", "down board", "up board",
                        "click board"}));

  // A later layer is on top, and what it returns takes the tap even without handlers.
  w.log.clear();
  upper.elements.push_back({{0, 0}, {540, 960}, &backdrop});
  w.Tap(World::Px({0, 0}));
  EXPECT_EQ(w.log, Log{});

  // An explicit order puts the button's layer back on top.
  w.e.GetInput().AddUiLayer(lower, 1);
  w.Tap(World::Px({0, 0}));
  EXPECT_EQ(w.log, (Log{"down button", "up button", "click button"}));
  w.e.GetInput().RemoveUiLayer(lower);
  w.e.GetInput().RemoveUiLayer(upper);
}

TEST(InputRouting, TopmostByLayerThenOrderThenDepthThenSceneOrder) {
  struct Side {
    std::optional<SortKey> key;
    float z = 0;
    bool keyOnParent = false;
  };
  struct Case {
    const char* what;
    Side a, b;  // a comes first in scene order
    const char* winner;
  } cases[] = {
      {"layer beats order", {SortKey{1, 0}}, {SortKey{0, 9}}, "a"},
      {"order within a layer", {SortKey{0, 2}}, {SortKey{0, 1}}, "a"},
      {"order beats depth", {SortKey{0, 1}, 5}, {SortKey{0, 0}, -5}, "a"},
      {"smaller z is closer", {SortKey{0, 0}, -1}, {SortKey{0, 0}, 0}, "a"},
      {"later in scene order on ties", {SortKey{0, 0}}, {SortKey{0, 0}}, "b"},
      {"no key sorts as {0,0}", {SortKey{0, -1}}, {std::nullopt}, "b"},
      {"key from an ancestor", {SortKey{1, 0}, 0, true}, {SortKey{0, 5}}, "a"},
  };
  for (const Case& c : cases) {
    World w;
    for (auto [name, side] : {std::pair{"a", c.a}, std::pair{"b", c.b}}) {
      Node* holder = &w.e.Scenes().Active().CreateNode(std::string("holder ") + name);
      Node& n = holder->AddChild(name);
      n.SetPosition({0, 0, side.z});
      n.AddComponent<BoxCollider2D>(Vec2{1, 1});
      n.AddComponent<PointerLog>(w.log);
      if (side.key) (side.keyOnParent ? *holder : n).AddComponent<Sorted>(*side.key);
    }
    w.Send(PointerAction::Down, World::Px({0.5f, 0.5f}));  // on both boxes' corner
    EXPECT_EQ(w.log, Log{std::string("down ") + c.winner}) << c.what;
  }
}

TEST(InputRouting, BareCollidersDoNotSwallowTapsAndEventsBubble) {
  World w;
  Node& hamster = w.Object("hamster", {0, 0});
  Node& part = hamster.AddChild("part");  // its own box, handling clicks only
  part.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
  part.AddComponent<ClickOnly>(w.log);
  Node& area = w.Object("area", {0, 0}, {6, 6}, /*bare=*/true);
  area.GetComponent<BoxCollider2D>()->SetTrigger(true);
  area.AddComponent<Sorted>(SortKey{5, 0});  // drawn over everything

  w.Tap(World::Px({0, 0}));
  // The part was hit (it is later in scene order than the hamster); down and up bubble to the
  // hamster, the click stays with the part.
  EXPECT_EQ(w.log, (Log{"down hamster", "up hamster", "click part"}));
  EXPECT_EQ(Must(hamster.GetComponent<PointerLog>()).seen.at(0).pressedNode, &part);

  w.log.clear();
  w.Tap(World::Px({2, 2}));  // only the bare area is here
  EXPECT_EQ(w.log, Log{});
}

TEST(InputGestures, TapOrDragByThreshold) {
  struct Case {
    float threshold;
    float moveX;  // px, then released there
    Log expected;
  } cases[] = {
      {10, 9, {"down a", "up a", "click a"}},
      {10, 10, {"down a", "up a", "click a"}},
      {10, 11, {"down a", "begin a", "drag a", "end a", "up a"}},
      {30, 25, {"down a", "up a", "click a"}},
      {0, 1, {"down a", "begin a", "drag a", "end a", "up a"}},
  };
  for (const Case& c : cases) {
    World w;
    w.Object("a", {0, 0}, {2, 2});
    w.e.GetInput().SetDragThreshold(c.threshold);
    Vec2 start = World::Px({0, 0});
    w.Send(PointerAction::Down, start);
    w.Send(PointerAction::Move, start + Vec2{c.moveX, 0});
    w.Send(PointerAction::Up, start + Vec2{c.moveX, 0});
    EXPECT_EQ(w.log, c.expected) << "threshold " << c.threshold << ", moved " << c.moveX;
  }
  // The release sample counts as a move: a flick with no move samples is still a drag.
  World w;
  w.Object("a", {0, 0}, {2, 2});
  w.Send(PointerAction::Down, World::Px({0, 0}));
  w.Send(PointerAction::Up, World::Px({0.5f, 0}));
  EXPECT_EQ(w.log, (Log{"down a", "begin a", "drag a", "end a", "up a"}));
}

TEST(InputGestures, DragReportsPositionsAndStaysWithThePressedObject) {
  World w;
  Node& a = w.Object("a", {0, 0});
  w.Object("b", {2, 0});
  w.Send(PointerAction::Down, World::Px({0, 0}));
  w.Send(PointerAction::Move, World::Px({1, 0}));
  w.Send(PointerAction::Move, World::Px({2, 1}));
  w.Send(PointerAction::Up, World::Px({2, 0}));  // released over b
  EXPECT_EQ(w.log, (Log{"down a", "begin a", "drag a", "drag a", "drag a", "end a", "up a"}));

  const auto& seen = Must(a.GetComponent<PointerLog>()).seen;
  ASSERT_EQ(seen.size(), 7u);
  const PointerEventData& second = seen[3];  // the drag to (2,1)
  EXPECT_TRUE(second.dragging);
  EXPECT_EQ(second.pressPosition, World::Px({0, 0}));
  EXPECT_EQ(second.position, World::Px({2, 1}));
  EXPECT_EQ(second.delta, (Vec2{96, -96}));
  EXPECT_TRUE(NearlyEqual({second.worldPosition, 0}, {2, 1, 0}));
  EXPECT_EQ(second.pressedNode, &a);
  EXPECT_FALSE(seen[0].dragging);
}

TEST(InputGestures, NoClickWhenReleasedOffTheObject) {
  World w;
  w.Object("a", {0, 0}, {0.05f, 0.05f});  // about 5 px wide
  Vec2 p = World::Px({0, 0});
  w.Send(PointerAction::Down, p);
  w.Send(PointerAction::Up, p + Vec2{8, 0});  // within the threshold, off the box
  EXPECT_EQ(w.log, (Log{"down a", "up a"}));
}

TEST(InputGestures, DestroyedObjectDropsItsPress) {
  World w;
  Node& a = w.Object("a", {0, 0});
  Vec2 p = World::Px({0, 0});
  w.Send(PointerAction::Down, p);
  w.Send(PointerAction::Move, p + Vec2{20, 0});
  a.Destroy();
  w.e.Frame(16'667);  // freed at the end of this frame, while still pressed
  w.Send(PointerAction::Move, p + Vec2{40, 0});
  w.Send(PointerAction::Up, p + Vec2{40, 0});
  EXPECT_EQ(w.log, (Log{"down a", "begin a", "drag a"}));
  EXPECT_FALSE(w.e.GetInput().IsPressed(0));
}

TEST(InputGestures, PointersAreIndependentAndCancelEndsDrags) {
  World w;
  w.Object("a", {-1, 0});
  w.Object("b", {1, 0});
  Vec2 pa = World::Px({-1, 0}), pb = World::Px({1, 0});
  w.Send(PointerAction::Down, pa, 1);
  w.Send(PointerAction::Down, pb, 2);
  w.Send(PointerAction::Move, pa + Vec2{0, 30}, 1);
  w.Send(PointerAction::Up, pb, 2);
  EXPECT_EQ(w.log, (Log{"down a", "down b", "begin a", "drag a", "up b", "click b"}));
  EXPECT_TRUE(w.e.GetInput().IsDragging(1));

  w.log.clear();
  w.e.GetInput().CancelAll();
  w.Send(PointerAction::Up, pa, 1);
  EXPECT_EQ(w.log, Log{"end a"});
  EXPECT_FALSE(w.e.GetInput().IsPressed(1));
}
