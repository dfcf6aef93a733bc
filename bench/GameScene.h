#pragma once

// The game as a benchmark sees it: booted headless at a screen size, run up to the first frame of
// the game scene (the loading screen gone) and on until its pictures are made at their sizes.

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"

namespace bench {

app::AppOptions HeadlessOptions(const std::filesystem::path& dataDir, int width = 540,
                                int height = 960);
// Whether the game scene is up: its start sequence has ended and the loading screen is hidden.
bool GameSceneUp();
// One frame as the program runs it: a fixed 1/60 s step, drawn and presented.
void Frame(app::App& a);
// Boots and runs frames until the game scene is up; false (with the reason) when it is not up
// after a minute of frames.
bool RunToGameScene(app::App& a, std::string& error);
// A booted game on its game scene, run on until every picture is made at the size it shows.
std::unique_ptr<app::App> GameAtSize(const std::filesystem::path& dataDir, int width, int height,
                                     std::string& error);
// Reads the short-mode switch (HL_BENCH_SHORT=1): scripts/test runs every benchmark once, so
// that none rots, and asserts no figure.
bool Short();

}  // namespace bench
