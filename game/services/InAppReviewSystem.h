#pragma once

#include <string>

namespace game {

// The game's page in the software store, where a player rates it. Our package id is the one the
// desktop's install files give the game; the desktop's software centre opens appstream: links.
class InAppReviewSystem {
 public:
  static constexpr const char* PACKAGE_ID = "org.example.hamsterlaps";
  static std::string RATE_URL();
  // Opens the page with the system's handler; false when nothing opened it (a headless run,
  // a desktop without a software centre), which is logged.
  static bool OpenStorePage();
};

}  // namespace game
