/*
 * Turns template settings into the track's components on a node. Each adder reads its settings
 * over defaults, which are the values already in a fresh Paths or the AnimalRun constants, and
 * moves the paths into the new component. RegisterTrackComponents ties the adders to the names
 * they are looked up by.
 */
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/track/HamsterRun.h"
#include "game/track/HamsterRunGroup.h"
#include "game/track/MoneyEarn.h"

namespace game {
namespace {

void AddHamsterRun(engine::Node& n, engine::SettingsReader& s) {
  HamsterRun::Paths paths;
  paths.animate = engine::ChildPath(n, s, "animate", paths.animate);
  paths.trail = engine::ChildPath(n, s, "trail", paths.trail);
  paths.smoke = engine::ChildPath(n, s, "smoke", paths.smoke);
  const float moveSpeed = s.Float("moveSpeed", AnimalRun::DefaultMoveSpeed);
  const float turnSpeed = s.Float("turnSpeed", AnimalRun::DefaultTurnSpeed);
  const float offsetY = s.Float("offsetY", 0);
  // Written as !(x > 0) so that NaN is refused too; x <= 0 would let it pass.
  if (!(moveSpeed > 0)) s.Context().Fail("moveSpeed", "must be more than 0");
  if (!(turnSpeed > 0)) s.Context().Fail("turnSpeed", "must be more than 0");
  // Zero is allowed and leaves the lane without vertical shift; the upper limit is the circle
  // centres' distance from the middle, so 3 passes and 3.1 fails.
  if (!(offsetY >= 0) || offsetY > TrackPlanner::LINEAR_ECC)
    s.Context().Fail("offsetY", "expected 0 to 3");
  auto& run = n.AddComponent<HamsterRun>(std::move(paths));
  run.moveSpeed = moveSpeed;
  run.turnSpeed = turnSpeed;
  run.trackPlanner.OFFSET_Y = offsetY;
}

void AddHamsterRunGroup(engine::Node& n, engine::SettingsReader& s) {
  HamsterRunGroup::Paths paths;
  paths.counter = engine::ChildPath(n, s, "counter", paths.counter);
  paths.runners = engine::ChildPath(n, s, "runners", paths.runners);
  // The track's own objects are found from the scene's root when the group comes up.
  paths.runPlaces = s.String("runPlaces", paths.runPlaces);
  paths.particleFull = s.String("particleFull", paths.particleFull);
  paths.goal = s.String("goal", paths.goal);
  paths.background = s.String("background", paths.background);
  n.AddComponent<HamsterRunGroup>(std::move(paths));
}

}  // namespace

void RegisterTrackComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register("HamsterRun", AddHamsterRun);
  ComponentRegistry::Register("HamsterRunGroup", AddHamsterRunGroup);
  // The unqualified ChildPath is found through its engine-typed arguments.
  ComponentRegistry::Register("MoneyEarn", [](engine::Node& n, engine::SettingsReader& s) {
    n.AddComponent<MoneyEarn>(ChildPath(n, s, "text", "Text"));
  });
}

}  // namespace game
