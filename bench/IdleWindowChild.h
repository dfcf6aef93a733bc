#pragma once

// The idle window's benchmark (IdleWindowBench.cpp) starts its own binary again with this flag:
// the child runs the game in a window with the game's own loop, and after `warm` seconds
// measures its CPU time and the frames it presents over `measured` seconds, writes them to the
// pipe as text and quits the normal way.

namespace bench {

inline constexpr const char* kIdleWindowChildFlag = "--idle-window-child";

// argv: data folder, the pipe's file descriptor, warm, measured. Returns the exit code.
int RunIdleWindowChild(int argc, char** argv);

}  // namespace bench
