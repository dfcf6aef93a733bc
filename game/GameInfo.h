#pragma once

namespace game {

// The player-facing name; the window title and the log use it.
inline constexpr const char* kGameTitle = "Hamster Laps";

}  // namespace game
