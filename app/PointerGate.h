#pragma once

#include <optional>
#include <set>

#include "engine/platform/PlatformEvent.h"
#include "engine/render/Letterbox.h"

namespace app {

// Pointer samples from the window's drawable pixels to the game's screen, around the bars of a
// letterboxed window. A press that starts on a bar is outside the game: neither it nor its moves
// and release reach the game. A press that started on the picture follows the pointer onto a bar
// held at the picture's edge, so a drag carries on and its release arrives.
class PointerGate {
 public:
  std::optional<engine::PointerInput> Pass(engine::PointerAction action, int pointerId,
                                           engine::Vec2 output, const engine::Letterbox& box);
  // Forgets every press (the window went away: the platform will not tell their releases).
  void Clear() { pressed_.clear(); }

 private:
  std::set<int> pressed_;
};

}  // namespace app
