#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What became of a picture handed to the share sheet: shared (or, on the desktop, kept where
// the player finds it), or a message for the player saying why not.
struct ShareOutcome {
  bool ok = false;
  std::filesystem::path keptAs;  // the desktop's copy, when there is one
  std::string error;             // why it failed, for the player; empty when ok
};

// The system's share sheet. A phone build hands the picture to its own; the desktop keeps a copy
// among the player's pictures and shows it (DesktopShareSheet).
class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  // Shares the PNG file; `name` is what the picture is called where it goes (a file name ending in
  // ".png").
  virtual ShareOutcome SharePicture(const std::filesystem::path& picture,
                                    const std::string& name) = 0;
};

}  // namespace engine
