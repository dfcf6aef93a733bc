/*
 * Maps pointer samples onto the game's screen, using the set of pressed ids to decide which moves
 * and releases get through.
 */
#include "app/PointerGate.h"

namespace app {

std::optional<engine::PointerInput> PointerGate::Pass(engine::PointerAction action, int pointerId,
                                                      engine::Vec2 output,
                                                      const engine::Letterbox& box) {
  using engine::PointerAction;
  if (action == PointerAction::Down) {
    const auto screen = box.ToScreen(output);
    if (!screen) {
      // Drops an id left over from a press whose release never came, so this press's moves stay
      // out too.
      pressed_.erase(pointerId);
      return std::nullopt;
    }
    pressed_.insert(pointerId);
    return engine::PointerInput{action, pointerId, *screen};
  }
  if (!pressed_.count(pointerId)) return std::nullopt;
  if (action == PointerAction::Up) pressed_.erase(pointerId);
  return engine::PointerInput{action, pointerId, box.ToScreenClamped(output)};
}

}  // namespace app
