/*
 * Copies a picture into the user's pictures folder and hands the copy's URL to an opener.
 * SharePicture checks the name, picks and makes the folder, copies, and only then opens; trouble
 * up to the copy comes back as a message in the outcome. Without a given folder it asks
 * UserPicturesDir, which reads the environment and the user-dirs text and leaves the parsing to
 * PicturesDirFrom.
 */
#include "engine/platform/DesktopShare.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, which the parser treats as having no entry.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One line's value of XDG_PICTURES_DIR="…", or none when the line is not that key.
std::optional<std::string> PicturesValue(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  constexpr std::string_view key = "XDG_PICTURES_DIR=";
  // The "=" is part of the key, so a longer key that merely begins the same way does not match,
  // nor does a commented line.
  if (!line.starts_with(key)) return std::nullopt;
  line.remove_prefix(key.size());
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  // The size check comes first: a lone quote would pass as both opening and closing, and size() -
  // 2 would wrap round.
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
  return std::string(line.substr(1, line.size() - 2));
}

}  // namespace

std::optional<fs::path> PicturesDirFrom(std::string_view userDirsText, const fs::path& home) {
  // A later usable line replaces an earlier one; an unusable line leaves it as it was.
  std::optional<fs::path> found;
  while (!userDirsText.empty()) {
    const std::size_t end = userDirsText.find('\n');
    const std::string_view line = userDirsText.substr(0, end);
    // A last line without a newline uses up the rest; npos + 1 would wrap to 0 and the loop would
    // never end.
    userDirsText.remove_prefix(end == std::string_view::npos ? userDirsText.size() : end + 1);
    // "$HOME/" is 6 characters, so "$HOME/Art" becomes home / "Art". The slash is cut too, since
    // joining an absolute path would discard home.
    const std::optional<std::string> value = PicturesValue(line);
    if (!value) continue;
    // The file's own rule: "$HOME/…" or an absolute path; "$HOME/" alone means no such folder,
    // so the fall-back below serves.
    if (value->starts_with("$HOME/") && value->size() > 6 && !home.empty())
      found = home / value->substr(6);
    else if (value->starts_with('/'))
      found = fs::path(*value);
  }
  if (found) return found;
  if (home.empty()) return std::nullopt;
  return home / "Pictures";
}

std::optional<fs::path> UserPicturesDir() {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path homeDir = home && *home ? fs::path(home) : fs::path();
  fs::path configDir;
  if (config && *config && fs::path(config).is_absolute())
    configDir = config;
  else if (!homeDir.empty())
    configDir = homeDir / ".config";
  // No config folder implies no home either, so the empty text then leads to no result.
  const std::string text = configDir.empty() ? "" : ReadAll(configDir / "user-dirs.dirs");
  return PicturesDirFrom(text, homeDir);
}

std::string FileUrl(const fs::path& file) {
  const std::string path = fs::absolute(file).lexically_normal().string();
  std::string url = "file://";
  for (const unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    if (plain)
      url += char(c);
    else
      url += fmt::format("%{:02X}", c);
  }
  return url;
}

DesktopShareSheet::DesktopShareSheet(Opener open, std::optional<fs::path> pictures)
    : open_(std::move(open)), pictures_(std::move(pictures)) {}

ShareOutcome DesktopShareSheet::SharePicture(const fs::path& picture, const std::string& name) {
  // Only a plain file name: a name with folders in it must not reach outside the pictures.
  const fs::path fileName = fs::path(name).filename();
  // "a/b.png" fails because its last part, "b.png", differs from the whole name. A bare ".png" has
  // no extension and fails too, as does ".PNG".
  if (fileName.empty() || fileName.string() != name || fileName.extension() != ".png")
    return {false, {}, fmt::format("\"{}\" is no picture's file name", name)};
  const std::optional<fs::path> folder = pictures_ ? pictures_ : UserPicturesDir();
  if (!folder) return {false, {}, "there is no pictures folder (no home folder is set)"};
  std::error_code ec;
  fs::create_directories(*folder, ec);
  if (ec || !fs::is_directory(*folder))
    return {false,
            {},
            fmt::format("cannot make the folder {}: {}", folder->string(),
                        ec ? ec.message() : "it is not a folder")};
  const fs::path copy = *folder / fileName;
  fs::copy_file(picture, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    // A half-written copy is no picture: it goes.
    std::error_code ignored;
    // A separate error code keeps the copy's own failure in ec for the message.
    fs::remove(copy, ignored);
    return {false, {}, fmt::format("cannot write into {}: {}", folder->string(), ec.message())};
  }
  Log::Info(fmt::format("the picture is kept as {}", copy.string()));
  if (open_ && !open_(FileUrl(copy)))
    Log::Warning(fmt::format("no viewer showed {}; the picture is kept there", copy.string()));
  return {true, copy, {}};
}

}  // namespace engine
