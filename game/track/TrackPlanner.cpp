/*
 * Draws a runner's randomly shifted lane and measures distances from the unshifted loop.
 */
#include "game/track/TrackPlanner.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/core/Common.h"

namespace game {

void TrackPlanner::SetData(float centerY, float housePosY) {
  (void)housePosY;
  const float offsetX = Common::GetRandom(-OFFSET_X, OFFSET_X, 2);
  CenterPoint = {offsetX, centerY, 0};
  const float offsetY = engine::Engine::Current().Random().Range(-OFFSET_Y, OFFSET_Y);
  // Both centres take the same shift, so the straights stay 6 long.
  UpperPoint = {offsetX, centerY + offsetY + LINEAR_ECC, 0};
  SecondPoint = {offsetX, centerY + offsetY - LINEAR_ECC, 0};
}

float TrackPlanner::DistanceFromLoop(engine::Vec2 pos) {
  if (std::fabs(pos.y) <= LINEAR_ECC) return std::fabs(std::fabs(pos.x) - MINOR_AXIS);
  const float cy = pos.y > 0 ? LINEAR_ECC : -LINEAR_ECC;
  // For (0, 8) the centre is (0, 3): 5 away, less 4.4, gives 0.6.
  return std::fabs(std::hypot(pos.x, pos.y - cy) - MINOR_AXIS);
}

}  // namespace game
