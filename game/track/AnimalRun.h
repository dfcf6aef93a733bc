#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/core/iUpdate.h"
#include "game/track/TrackPlanner.h"

namespace engine {
class Node;
}

namespace game {

// The base of everything that laps the track: the four motion primitives, the arrival tests on the
// runner's world position and the snap onto the exact end of a segment. The segment machines
// belong to the subclasses, which call these from their states.
class AnimalRun : public engine::Component, public iUpdate {
 public:
  static constexpr float DefaultMoveSpeed = 3.f;   // units per second on the straights
  static constexpr float DefaultTurnSpeed = 40.f;  // degrees per second on the half circles

  AnimalRun() = default;

  float moveSpeed = DefaultMoveSpeed;
  float turnSpeed = DefaultTurnSpeed;
  TrackPlanner trackPlanner;

  engine::Node& rootTrans() const { return GetNode(); }

  bool IsEnable() const override { return Enabled(); }
  bool IsActive() const override;
  // The frame's step along the runner's own up on a straight, and its turn on a half circle.
  virtual engine::Vec3 Translation() const;
  virtual float Angle() const;
  void UpdateDo() override {}
  virtual void RunStraightUp();
  virtual void RunStraightDown();
  virtual void RunUpperCircle();
  virtual void RunDownCircle();
  // Puts the runner exactly on the end of the segment it leaves; the last step's overshoot goes.
  virtual void SetRunEndPosition(eAnimalRunState runState);
  // Off the tick list and back to the pool.
  virtual void MoveOut();

  bool ArrivalStraightUpEndPoint() const;
  bool ArrivalUpperCircleEndPoint() const;
  bool ArrivalStraightDownEndPoint() const;
  bool ArrivalDownCircleEndPoint() const;

 protected:
  static float DeltaTime();
  void MoveAlongUp(engine::Vec3 localStep);
  void TurnAbout(engine::Vec3 pivot, float degrees);

 private:
  engine::Vec2 WorldXY() const;
};

}  // namespace game
