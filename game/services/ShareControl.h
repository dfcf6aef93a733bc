#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Task.h"
#include "engine/platform/ShareSheet.h"

namespace game {

// Shares a picture of the screen: the caller's `before` readies the screen (a logo in place of
// the buttons), the next frames capture it into ScreenShot.png in the data folder, `after` puts
// the buttons back, and the file goes to the share sheet once it is there. On the desktop the
// share sheet keeps a copy among the player's pictures and shows it (engine::DesktopShareSheet).
//
// Unlike a share that gives up without a word, every failure comes back with a message for the
// player: no picture taken, or a folder that cannot be written.
class ShareControl {
 public:
  static constexpr const char* SHARE_PHOTO_NAME = "ScreenShot.png";
  static constexpr double WAITTING_TIME = 1;  // seconds of frame time for the file to appear

  // The capture's file: the data folder's ScreenShot.png.
  static std::filesystem::path PathName();
  // What a shared hamster's picture is called: the game, the kind and the local date and time,
  // in characters any file system takes ("HamsterLaps_Hamster1_5_2026-12-22_090500.png").
  static std::string PictureName(const std::string& kind, const engine::DateTime& at);

  // Frame 1 `before`, frame 2 the old file goes, frame 3 the capture, frame 4 `after`, then
  // the share once the file exists (or a failure after WAITTING_TIME).
  static engine::Task<engine::ShareOutcome> Share(std::function<void()> before,
                                                  std::function<void()> after,
                                                  std::string pictureName);

  // The share sheet shares go to: the platform's, else the desktop's stand-in over the
  // platform's URL opener.
  static engine::IShareSheet& Sheet();
};

}  // namespace game
