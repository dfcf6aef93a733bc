// The decorations around the track, as a player collects them.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/assets/AtlasStation.h"
#include "game/presentation/BackgroundSystem.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "support/Harness.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// Boots the whole game and waits until GameSystem has started, so a test body can use the
// background at once. The checks are EXPECT because gtest's ASSERT macros cannot be used in a
// constructor.
struct Game {
  Harness h;
  explicit Game(HarnessOptions o = {}) : h(std::move(o)) {
    EXPECT_TRUE(h.Booted()) << h.BootError();
    EXPECT_TRUE(
        h.RunUntil([] { return GameSystem::HasInstance() && GameSystem::Instance().Started(); }));
  }
  BackgroundSystem& Background() { return *GameSystem::Instance().Background(); }
  engine::Node& Meadow() { return Background().GetNode(); }
  // A path that does not exist also counts as not shown, and so does a node that is active itself
  // under an inactive parent.
  bool Shown(const char* path) {
    engine::Node* n = Meadow().Find(path);
    return n && n->ActiveInHierarchy();
  }
  // The picture of that name in the props atlas.
  engine::SpritePtr Prop(const char* name) {
    // The sprite arrives through a task, so frames have to run until it is done. Tests compare the
    // pointers, which relies on one name giving the same picture object each time.
    auto t = AtlasStation::GetSprite(eBundle::PropsAtlas, name);
    EXPECT_TRUE(h.RunUntil([&] { return t.IsDone(); }));
    return t.Result();
  }
  const engine::SpritePtr& PictureOf(engine::Node& n) {
    // Nothing is checked here for null: the node must have a SpriteRenderer on it or below it.
    return n.GetComponentInChildren<engine::SpriteRenderer>(true)->GetSprite();
  }
  // Gives the player the decoration, lets the background finish its refresh task and runs two more
  // frames before the test looks at the result.
  void Own(eFeatureDeco deco) {
    PlayerDataSystem::Instance().AddFeatureDeco(deco);
    h.RunUntil([&] { return Background().Refreshing().IsDone(); });
    h.RunFrames(2);
  }
  // A missing node or animator gives "(none)", so a comparison fails with readable text instead of
  // a crash.
  std::string StateOf(eFeatureDeco deco) {
    engine::Node* n = Background().Decoration(deco);
    auto* a = n ? n->GetComponentInChildren<engine::Animator>(true) : nullptr;
    return a ? a->CurrentState() : "(none)";
  }
};

}  // namespace

// The flag is first given the other picture, Flag_g, so finding Flag afterwards proves that
// RefreshDeco set it and that it was not simply left over.
TEST(Decorations, AFreshSaveShowsThePlainFlagAndGoalMarker) {
  Game g;
  ASSERT_NE(GameSystem::Instance().Background(), nullptr);
  BackgroundSystem& b = g.Background();
  // The refresh sets the flag's picture for the track's state (not full: the plain one).
  g.Meadow()
      .Find("BasicStart")
      ->GetComponentInChildren<engine::SpriteRenderer>(true)
      ->SetSprite(g.Prop("Flag_g"));
  b.RefreshDeco();
  g.h.RunFrames(2);
  for (eFeatureDeco d : BackgroundSystem::kAll) EXPECT_EQ(b.Decoration(d), nullptr);
  EXPECT_EQ(g.Meadow().Find("Deco")->Children().size(), 0u);
  EXPECT_TRUE(g.Shown("BasicStart"));
  EXPECT_TRUE(g.Shown("BasicGoal"));
  EXPECT_EQ(g.PictureOf(*g.Meadow().Find("BasicStart")), g.Prop("Flag"));
  // None counts as owned even on a fresh save, and its factor of 1 leaves profits as they are.
  EXPECT_TRUE(b.HadFurniture(eFeatureDeco::None));
  EXPECT_FALSE(b.HadFurniture(eFeatureDeco::Shed));
  EXPECT_EQ(BackgroundSystem::ProfitFactor(eFeatureDeco::None).ToString(), "1");
  // The goal line is where laps are paid.
  const engine::Vec3 goal = b.GoalPos();
  EXPECT_NEAR(goal.x, -4.4f, 1e-4f);
}

// Owning the shed hides the start flag but not the goal marker. The shed also takes over the
// flag's part in showing a full track: true gives Shed_g, false brings back Shed.
TEST(Decorations, TheShedTakesTheStartFlagsPlaceAndShinesForAFullTrack) {
  Game g;
  g.Own(eFeatureDeco::Shed);
  BackgroundSystem& b = g.Background();
  engine::Node* shed = b.Decoration(eFeatureDeco::Shed);
  ASSERT_NE(shed, nullptr);
  EXPECT_EQ(shed->Parent(), g.Meadow().Find("Deco"));
  EXPECT_NEAR(shed->Position().x, 4.4f, 1e-5f);
  EXPECT_NEAR(shed->Position().y, 4.2f, 1e-5f);
  EXPECT_FALSE(g.Shown("BasicStart"));
  EXPECT_TRUE(g.Shown("BasicGoal"));
  EXPECT_EQ(g.StateOf(eFeatureDeco::Shed), "wait");
  EXPECT_EQ(g.PictureOf(*shed), g.Prop("Shed"));
  b.ChangeSpriteRendererStart2(true);
  g.h.RunFrames(1);
  EXPECT_EQ(g.PictureOf(*shed), g.Prop("Shed_g"));
  b.ChangeSpriteRendererStart2(false);
  g.h.RunFrames(1);
  EXPECT_EQ(g.PictureOf(*shed), g.Prop("Shed"));
  // No frame runs between this call and the check, so the animator must change state within the
  // call itself.
  b.ShiningNewBackground(eFeatureDeco::Shed);
  EXPECT_EQ(g.StateOf(eFeatureDeco::Shed), "show");
}

TEST(Decorations, RefreshingAgainMakesNoSecondObject) {
  Game g;
  g.Own(eFeatureDeco::Wheel);
  engine::Node* wheel = g.Background().Decoration(eFeatureDeco::Wheel);
  ASSERT_NE(wheel, nullptr);
  // Moves the animator on, as the shed's test shows, so that finding "wait" after the refresh
  // means it was restarted. The unchanged pointer and the single child show that the old object
  // was used again.
  g.Background().ShiningNewBackground(eFeatureDeco::Wheel);
  g.Background().RefreshDeco();
  g.h.RunFrames(2);
  EXPECT_EQ(g.Background().Decoration(eFeatureDeco::Wheel), wheel);
  EXPECT_EQ(g.Meadow().Find("Deco")->Children().size(), 1u);
  EXPECT_EQ(g.StateOf(eFeatureDeco::Wheel), "wait");  // replayed
}

// The visible marker, BasicGoal, and the trigger, SpriteGoal, are separate nodes. Only the marker
// may go when the home appears; the collider has to stay active and enabled.
TEST(Decorations, TheHomeHidesTheGoalMarkerButKeepsTheGoalTrigger) {
  Game g;
  g.Own(eFeatureDeco::Home);
  EXPECT_FALSE(g.Shown("BasicGoal"));
  EXPECT_TRUE(g.Shown("BasicStart"));
  ASSERT_TRUE(g.Shown("SpriteGoal"));
  auto* trigger = g.Meadow().Find("SpriteGoal")->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->IsActiveAndEnabled());
  engine::Node* home = g.Background().Decoration(eFeatureDeco::Home);
  ASSERT_NE(home, nullptr);
  EXPECT_NEAR(home->Position().x, -4.16f, 1e-5f);
  EXPECT_NEAR(home->Position().y, 8.05f, 1e-5f);
}

// The directory is declared before both games, so it is destroyed after them and the save outlasts
// the first game.
TEST(Decorations, ASaveOwningAllSixShowsThemAllAtStart) {
  testing_support::TempDir dir;
  HarnessOptions o;
  o.dataDir = dir.path.string();
  {
    // This game exists only to write the save. The inner scope shuts it down before the next one
    // boots from the same directory.
    Game g(o);
    for (eFeatureDeco d : BackgroundSystem::kAll) PlayerDataSystem::Instance().AddFeatureDeco(d);
  }
  Game g(o);
  const struct {
    eFeatureDeco deco;
    engine::Vec2 at;
  } expected[] = {{eFeatureDeco::Shed, {4.4f, 4.2f}},       {eFeatureDeco::Wheel, {4.45f, 8.04f}},
                  {eFeatureDeco::Home, {-4.16f, 8.05f}},    {eFeatureDeco::Food, {5.37f, -7.42f}},
                  {eFeatureDeco::Forest, {-4.45f, -7.84f}}, {eFeatureDeco::Sawdust, {0, 0}}};
  // No refresh is asked for here: the decorations must already stand in place once the game has
  // started.
  for (const auto& e : expected) {
    engine::Node* n = g.Background().Decoration(e.deco);
    ASSERT_NE(n, nullptr) << int(e.deco);
    EXPECT_NEAR(n->Position().x, e.at.x, 1e-5f) << int(e.deco);
    EXPECT_NEAR(n->Position().y, e.at.y, 1e-5f) << int(e.deco);
    EXPECT_TRUE(n->ActiveInHierarchy());
  }
  EXPECT_FALSE(g.Shown("BasicStart"));
  EXPECT_FALSE(g.Shown("BasicGoal"));
  // FeatureDeco() holds the owned decorations as bits of one value, so a single call rates the
  // whole set: 1.6 for all six, against 1 for None.
  EXPECT_EQ(BackgroundSystem::ProfitFactor(PlayerDataSystem::Instance().FeatureDeco()).ToString(),
            "1.6");
}
