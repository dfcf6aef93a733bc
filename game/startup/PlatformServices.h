#pragma once

namespace game {

// Connects the game's platform services at the start of the loading scene: analytics go to the
// platform's service, or on the desktop to "analytics.jsonl" in the data folder, and never
// while the developers' cheats are allowed.
void ConnectPlatformServices();

}  // namespace game
