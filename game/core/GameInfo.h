#pragma once

namespace game {

// The player-facing name; the window title and the log use it.
inline constexpr const char* kGameTitle = "Hamster Laps";
// The program's own name: the executable, its data folder, its log and its messages use it.
inline constexpr const char* kProgramName = "hamster-laps";
// The log file in the data folder.
inline constexpr const char* kLogFileName = "hamster-laps.log";
// The file in the data folder that a running game holds locked, so that no second copy uses it.
inline constexpr const char* kLockFileName = "hamster-laps.lock";

}  // namespace game
