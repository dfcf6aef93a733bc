#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace game {

// Track segments as a runner sees them; the values match eRunState's first five.
enum class eAnimalRunState {
  None = 0,
  StraightUp = 1,
  UpperCircle = 2,
  StraightDown = 3,
  DownCircle = 4
};

// One runner's lane on the stadium: two vertical straights 4.4 either side of the middle joined by
// half circles about centres 3 above and below it. Each runner draws its own lane, shifted a
// little sideways and up or down, so runners do not sit on top of each other.
class TrackPlanner {
 public:
  static constexpr float LINEAR_ECC = 3.0f;  // circle centres above and below the middle
  static constexpr float MINOR_AXIS = 4.4f;  // circle radius; the straights' distance from it
  static constexpr float OFFSET_X = 0.15f;   // largest sideways shift of a lane

  engine::Vec3 CenterPoint{};
  engine::Vec3 UpperPoint{0, LINEAR_ECC, 0};
  engine::Vec3 SecondPoint{0, -LINEAR_ECC, 0};
  // Largest vertical shift of the lane; the runner's template sets it.
  float OFFSET_Y = 0;

  // Draws a new lane around (0, centerY); housePosY is not used by the lane.
  void SetData(float centerY, float housePosY);

  engine::Vec3 StraightUpEndPoint() const { return {CenterPoint.x + MINOR_AXIS, UpperPoint.y, 0}; }
  engine::Vec3 UpperCircleEndPoint() const { return {CenterPoint.x - MINOR_AXIS, UpperPoint.y, 0}; }
  static engine::Quat UpperCircleEndRotation() { return {0, 0, 1, 0}; }
  engine::Vec3 StraightDownEndPoint() const {
    return {CenterPoint.x - MINOR_AXIS, SecondPoint.y, 0};
  }
  engine::Vec3 DownCircleEndPoint() const { return {CenterPoint.x + MINOR_AXIS, SecondPoint.y, 0}; }
  static engine::Quat DownCircleEndRotation() { return engine::Quat::Identity(); }

  // Whether a runner at pos has reached the end of each segment (tested after the frame's step).
  bool ArrivalStraightUpEndPoint(engine::Vec2 pos) const { return pos.y >= UpperPoint.y; }
  bool ArrivalUpperCircleEndPoint(engine::Vec2 pos) const { return pos.y <= UpperPoint.y; }
  bool ArrivalStraightDownEndPoint(engine::Vec2 pos) const { return pos.y <= SecondPoint.y; }
  bool ArrivalDownCircleEndPoint(engine::Vec2 pos) const { return pos.y >= SecondPoint.y; }

  // How far pos lies from the middle of the lane loop of an unshifted track around the origin.
  static float DistanceFromLoop(engine::Vec2 pos);
};

}  // namespace game
