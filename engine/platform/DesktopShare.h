#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/ShareSheet.h"

namespace engine {

// The folder the desktop keeps the user's pictures in: XDG_PICTURES_DIR of the user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), else ~/Pictures. None
// without a home folder. The file's "$HOME/…" and absolute paths are understood; anything else
// in it is ignored, as the desktop's own tools do.
std::optional<std::filesystem::path> UserPicturesDir();
// The same over given values (tests): the user-dirs file's text and the home folder.
std::optional<std::filesystem::path> PicturesDirFrom(std::string_view userDirsText,
                                                     const std::filesystem::path& home);

// A file's address for a URL opener: "file://" and the absolute path, with every byte outside
// the unreserved set and "/" percent-encoded (spaces, "#", "%", non-ASCII names).
std::string FileUrl(const std::filesystem::path& file);

// The desktop's share sheet: the picture is copied into the user's pictures folder under its
// name (made if need be) and opened with the desktop's viewer through the URL opener, which
// runs it with an argument list, never a shell. A folder that cannot be made or written fails
// with a message naming it; a viewer that does not open is only logged (the copy is kept).
class DesktopShareSheet final : public IShareSheet {
 public:
  using Opener = std::function<bool(const std::string& url)>;
  // `pictures`: where copies go (none: the user's pictures folder as found at each share).
  DesktopShareSheet(Opener open, std::optional<std::filesystem::path> pictures = std::nullopt);
  ShareOutcome SharePicture(const std::filesystem::path& picture, const std::string& name) override;

 private:
  Opener open_;
  std::optional<std::filesystem::path> pictures_;
};

}  // namespace engine
