#pragma once

namespace app {

// SIGINT, SIGTERM and SIGHUP (Ctrl-C, a service manager, a closed terminal) ask the game to quit
// through its normal path, which saves, in every mode. A second one ends the process at once.
void InstallQuitSignals();
// Whether one of them has arrived.
bool QuitSignalled();

}  // namespace app
