/*
 * Lends out trail colours at random from a shared list, each leaving the list until it is put
 * back.
 */
#include "game/track/TrailColors.h"

#include "engine/Engine.h"

namespace game {

std::string TrailColors::GetTrailColor() {
  if (ListTrailColor.empty()) return "000000";
  std::size_t index = 0;
  if (ListTrailColor.size() > 1)
    index = std::size_t(engine::Engine::Current().Random().Range(0, int(ListTrailColor.size())));
  // Moved out first, because the erase destroys or overwrites this slot.
  std::string color = std::move(ListTrailColor[index]);
  ListTrailColor.erase(ListTrailColor.begin() + std::ptrdiff_t(index));
  return color;
}

void TrailColors::PutTrailColor(std::string color) {
  ListTrailColor.push_back(std::move(color));
}

}  // namespace game
