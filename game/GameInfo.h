#pragma once

namespace game {

// The player-facing name; the window title and the log use it.
inline constexpr const char* kGameTitle = "Hamster Laps";

// Keeps the game library non-empty until the game's systems land.
const char* GameTitle();

}  // namespace game
