/*
 * Exercises the node tree through an engine fixture: transforms handed down from parent to child,
 * reparenting, lookup, component callbacks and scene replacement. Structural changes and callbacks
 * such as disabling take effect at once, while freeing a destroyed node and switching scenes wait
 * for a frame, so those tests check the state on both sides of a call to Frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Records its callbacks in a vector owned by the test. It is held by reference, so it must outlive
// the last callback. The lifecycle test declares its trace after the fixture, so the trace goes
// away first; that works because the component has been destroyed by then.
class Lifecycle : public Component {
 public:
  explicit Lifecycle(std::vector<std::string>& t) : trace(t) {}
  std::vector<std::string>& trace;

 protected:
  void Awake() override { trace.push_back("awake"); }
  void OnEnable() override { trace.push_back("enable"); }
  void OnDisable() override { trace.push_back("disable"); }
  void OnDestroy() override { trace.push_back("destroy"); }
};

class Marker : public Component {};

}  // namespace

TEST(SceneGraph, WorldTransformComposesPositionRotationAndScale) {
  EngineFixture f;
  Node& parent = f.NewNode("Parent");
  parent.SetLocalPosition({1, 2, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 1});
  Node& child = parent.AddChild("Child");
  child.SetLocalPosition({1, 0, 0});
  // (1,0) scaled by 2 is (2,0), turned 90 degrees is (0,2), moved by (1,2) is (1,4).
  EXPECT_TRUE(NearlyEqual(child.Position(), {1, 4, 0}));
  EXPECT_TRUE(NearlyEqual(child.LossyScale(), {2, 2, 1}));
  EXPECT_NEAR(child.EulerAngles().z, 90.f, 1e-3f);
  // The node's own world position is the origin of its local space, so the inverse must undo move,
  // turn and scale together.
  EXPECT_TRUE(NearlyEqual(child.InverseTransformPoint(child.Position()), {0, 0, 0}));

  // Moving the parent moves the cached child.
  parent.SetLocalPosition({0, 0, 0});
  // The offset (1,0) still scales and turns to (0,2). With the parent at the origin nothing is
  // added to it.
  EXPECT_TRUE(NearlyEqual(child.Position(), {0, 2, 0}));
}

TEST(SceneGraph, SettingWorldValuesUnderAParent) {
  EngineFixture f;
  Node& parent = f.NewNode("Parent");
  parent.SetLocalPosition({3, 0, 0});
  parent.SetLocalEulerAngles({0, 0, 45});
  parent.SetLocalScale({0.5f, 0.5f, 1});
  Node& child = parent.AddChild("Child");
  child.SetPosition({-1, 5, 2});
  child.SetEulerAngles({0, 0, 10});
  // Read after the rotation was set, so this also shows that turning the child leaves its position
  // alone.
  EXPECT_TRUE(NearlyEqual(child.Position(), {-1, 5, 2}));
  EXPECT_NEAR(child.EulerAngles().z, 10.f, 1e-3f);
  // The local angle is 10 - 45 = -35 degrees, reported in the 0 to 360 range as 325.
  EXPECT_NEAR(child.LocalEulerAngles().z, 325.f, 1e-3f);
}

TEST(SceneGraph, ReparentKeepsOrMovesTheWorldPosition) {
  EngineFixture f;
  Node& a = f.NewNode("A");
  a.SetLocalPosition({5, 0, 0});
  Node& b = f.NewNode("B");
  b.SetLocalPosition({0, -3, 0});
  b.SetLocalScale({2, 2, 2});
  Node& n = a.AddChild("N");
  n.SetLocalPosition({1, 1, 0});

  n.SetParent(&b, true);
  EXPECT_EQ(n.Parent(), &b);
  // Under A the world position was (5,0) + (1,1) = (6,1), and the move to B must keep it. B sits
  // at (0,-3) with scale 2, so the local position becomes (6,4) / 2 = (3,2).
  EXPECT_TRUE(NearlyEqual(n.Position(), {6, 1, 0}));
  EXPECT_TRUE(NearlyEqual(n.LossyScale(), {1, 1, 1}));
  EXPECT_EQ(a.ChildCount(), 0);

  // Without keeping the world position the local values carry over: (3, 2) under B's scale.
  EXPECT_TRUE(NearlyEqual(n.LocalPosition(), {3, 2, 0}));
  n.SetParent(&a, false);
  EXPECT_TRUE(NearlyEqual(n.LocalPosition(), {3, 2, 0}));
  // The unchanged local (3,2) is now added to A's position (5,0).
  EXPECT_TRUE(NearlyEqual(n.Position(), {8, 2, 0}));

  // A null parent makes the node a root of the active scene, where a lookup by plain name finds
  // it.
  n.SetParent(nullptr, true);
  EXPECT_EQ(n.Parent(), nullptr);
  EXPECT_EQ(f.engine->Scenes().Active().Find("N"), &n);
}

TEST(SceneGraph, ReparentUnderOwnDescendantIsRefused) {
  EngineFixture f;
  Node& a = f.NewNode("A");
  Node& b = a.AddChild("B");
  // Accepting this would close a loop, A under B under A. The call logs one error and leaves both
  // parents as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_EQ(f.log.Count(LogLevel::Error, "own descendant"), 1);
}

TEST(SceneGraph, FindByPathAndSiblingOrder) {
  EngineFixture f;
  Node& root = f.NewNode("Canvas");
  Node& panel = root.AddChild("Panel");
  Node& ok = panel.AddChild("Ok");
  Node& cancel = panel.AddChild("Cancel");
  EXPECT_EQ(root.Find("Panel/Cancel"), &cancel);
  EXPECT_EQ(f.engine->Scenes().Find("Canvas/Panel/Ok"), &ok);
  EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
  // Moving Ok to the end shifts Cancel down to index 0.
  ok.SetAsLastSibling();
  EXPECT_EQ(panel.Child(0), &cancel);
  EXPECT_EQ(ok.SiblingIndex(), 1);
}

TEST(SceneGraph, ActiveInHierarchyAndComponentLifecycle) {
  EngineFixture f;
  std::vector<std::string> trace;
  Node& parent = f.NewNode("P");
  Node& child = parent.AddChild("C");
  auto& c = child.AddComponent<Lifecycle>(trace);
  EXPECT_EQ(trace, (std::vector<std::string>{"awake", "enable"}));
  parent.SetActive(false);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_FALSE(c.IsActiveAndEnabled());
  // The component is already off through its parent, so clearing its own flag must not add a
  // second "disable" to the trace.
  c.SetEnabled(false);
  parent.SetActive(true);  // still disabled: no enable
  EXPECT_EQ(trace, (std::vector<std::string>{"awake", "enable", "disable"}));
  // Enabling again adds an "enable", so the "disable" checked below can only come from Destroy.
  c.SetEnabled(true);
  child.Destroy();
  EXPECT_EQ(trace.back(), "disable");  // stops at once
  EXPECT_EQ(parent.ChildCount(), 1);   // freed at the end of the frame
  f.Frames(1);
  EXPECT_EQ(parent.ChildCount(), 0);
  EXPECT_EQ(trace.back(), "destroy");
}

TEST(SceneGraph, ComponentsByTypeInChildren) {
  EngineFixture f;
  Node& root = f.NewNode("R");
  Node& a = root.AddChild("A");
  Node& b = root.AddChild("B");
  auto& ma = a.AddComponent<Marker>();
  b.AddComponent<Marker>();
  b.SetActive(false);
  // Searches skip inactive nodes by default, so only A's marker is found. Passing true brings in
  // the one on B, and GetComponent looks at the node itself only.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &ma);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
}

TEST(SceneGraph, LoadingASceneReplacesItAndKeepsSurvivors) {
  EngineFixture f;
  SceneManager& sm = f.engine->Scenes();
  sm.Register(0, "Loading", [](Scene& s) { s.CreateNode("Spinner"); });
  sm.Register(1, "Game", [](Scene& s) { s.CreateNode("Board"); });
  sm.LoadSceneNow(0);
  Node& keep = sm.Active().CreateNode("Services");
  // Without this mark the node would go away with its scene, as Spinner does. The same object must
  // survive, which the address check below confirms.
  keep.SetDontDestroyOnLoad();
  // Watches the node without owning it, so expiry proves that it was really freed.
  std::weak_ptr<void> spinner = sm.Find("Spinner")->Lifetime();

  Task<void> load = sm.LoadSceneAsync(1);
  EXPECT_FALSE(load.IsDone());  // takes effect at the start of the next frame
  f.Frames(1);
  EXPECT_TRUE(load.IsDone());
  EXPECT_EQ(sm.Active().Name(), "Game");
  EXPECT_TRUE(spinner.expired());
  EXPECT_NE(sm.Find("Board"), nullptr);
  EXPECT_EQ(sm.Find("Services"), &keep);

  // No scene is registered under 7, so the task fails at once, without waiting for a frame.
  Task<void> bad = sm.LoadSceneAsync(7);
  EXPECT_TRUE(bad.IsFaulted());
  (void)bad.Error();
}
