/*
 * Moves a runner along a track made of two straights and two half circles, one frame's step at a
 * time. The straights step along the runner's own up, and the half circles turn it about the
 * planner's two centres. The arrival tests only report; the caller has to snap to the segment's
 * end and change the segment.
 */
#include "game/track/AnimalRun.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/assets/PoolSystem.h"
#include "game/core/UpdateSystem.h"

namespace game {

bool AnimalRun::IsActive() const {
  return GetNode().ActiveSelf();
}

float AnimalRun::DeltaTime() {
  return float(engine::Engine::Current().GetTime().DeltaTime());
}

engine::Vec3 AnimalRun::Translation() const {
  // At the default speed of 3 and a frame of 0.02 seconds this is a step of 0.06 units.
  return engine::Vec3{0, 1, 0} * (moveSpeed * DeltaTime());
}

float AnimalRun::Angle() const {
  return turnSpeed * DeltaTime();
}

void AnimalRun::MoveAlongUp(engine::Vec3 localStep) {
  engine::Node& n = rootTrans();
  // The step is in the runner's own axes, so it is rotated into world space before it is added.
  n.SetPosition(n.Position() + n.Rotation().Rotate(localStep));
}

// Turns position and heading by the same angle, so the runner keeps facing along the curve. With
// the pivot at (0, 0), 90 degrees take a runner from (1, 0) to (0, 1).
void AnimalRun::TurnAbout(engine::Vec3 pivot, float degrees) {
  engine::Node& n = rootTrans();
  const engine::Quat turn = engine::Quat::AngleAxis(degrees, {0, 0, 1});
  n.SetPosition(pivot + turn.Rotate(n.Position() - pivot));
  // Normalised each time, so rounding errors from many small turns do not build up in the
  // rotation.
  n.SetRotation((turn * n.Rotation()).Normalized());
}

void AnimalRun::RunStraightUp() {
  MoveAlongUp(Translation());
}

void AnimalRun::RunStraightDown() {
  // The same step as on the way up: the upper half circle has turned the runner round, so its own
  // up now points down the track.
  MoveAlongUp(Translation());
}

void AnimalRun::RunUpperCircle() {
  TurnAbout(trackPlanner.UpperPoint, Angle());
}

void AnimalRun::RunDownCircle() {
  TurnAbout(trackPlanner.SecondPoint, Angle());
}

void AnimalRun::SetRunEndPosition(eAnimalRunState runState) {
  engine::Node& n = rootTrans();
  switch (runState) {
    case eAnimalRunState::StraightUp:
      n.SetPosition(trackPlanner.StraightUpEndPoint());
      break;
    case eAnimalRunState::UpperCircle:
      n.SetPosition(trackPlanner.UpperCircleEndPoint());
      // Only the half circles set a rotation as well, since a straight leaves the heading
      // unchanged.
      n.SetRotation(TrackPlanner::UpperCircleEndRotation());
      break;
    case eAnimalRunState::StraightDown:
      n.SetPosition(trackPlanner.StraightDownEndPoint());
      break;
    case eAnimalRunState::DownCircle:
      n.SetPosition(trackPlanner.DownCircleEndPoint());
      n.SetRotation(TrackPlanner::DownCircleEndRotation());
      break;
    case eAnimalRunState::None:
      break;
  }
}

void AnimalRun::MoveOut() {
  // Both systems may already be gone while the game shuts down, hence the checks.
  if (UpdateSystem::HasInstance()) UpdateSystem::Instance().RemoveFormList(this);
  if (PoolSystem::HasInstance()) PoolSystem::Instance().Recover(&GetNode());
}

engine::Vec2 AnimalRun::WorldXY() const {
  return rootTrans().Position().xy();
}

bool AnimalRun::ArrivalStraightUpEndPoint() const {
  return trackPlanner.ArrivalStraightUpEndPoint(WorldXY());
}
bool AnimalRun::ArrivalUpperCircleEndPoint() const {
  return trackPlanner.ArrivalUpperCircleEndPoint(WorldXY());
}
bool AnimalRun::ArrivalStraightDownEndPoint() const {
  return trackPlanner.ArrivalStraightDownEndPoint(WorldXY());
}
bool AnimalRun::ArrivalDownCircleEndPoint() const {
  return trackPlanner.ArrivalDownCircleEndPoint(WorldXY());
}

}  // namespace game
