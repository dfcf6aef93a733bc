/*
 * Looks for the assets in two places, in order: the installed layout, reached by a relative path
 * from the executable's folder, then the source tree's assets, accepted only for an executable
 * inside the build tree. The short overload asks SDL for the executable's folder and passes it,
 * with the build's own paths, to the long one.
 */
#include "app/AssetRoot.h"

#include <SDL.h>
#include <fmt/format.h>

namespace app {
namespace fs = std::filesystem;

namespace {
// Symbolic links resolved, so that a build tree reached through one still contains its programs.
bool Inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path f = fs::weakly_canonical(folder, ec);
  if (ec || f.empty()) return false;
  auto pi = p.begin();
  // Compares whole path components, so /a/build2 is not inside /a/build, as a plain string prefix
  // test would have it.
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // a trailing separator
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}
}  // namespace

std::optional<fs::path> FindAssetRoot(const fs::path& exeDir, const fs::path& sharedFromBin,
                                      const fs::path& buildTree, const fs::path& sourceAssets,
                                      std::string& error) {
  if (exeDir.empty()) {
    error = "cannot find the game's assets: the system does not say where the program is";
    return std::nullopt;
  }
  const fs::path installed = (exeDir / sharedFromBin).lexically_normal();
  std::error_code ec;
  if (fs::is_directory(installed, ec)) return installed;
  if (Inside(exeDir, buildTree) && fs::is_directory(sourceAssets, ec)) return sourceAssets;
  error =
      fmt::format("the game's assets are missing: there is no folder {} (install the game again)",
                  installed.string());
  return std::nullopt;
}

std::optional<fs::path> FindAssetRoot(std::string& error) {
  fs::path exeDir;
  // A null result leaves exeDir empty, which the long overload turns into its error.
  if (char* base = SDL_GetBasePath()) {
    exeDir = base;
    SDL_free(base);
  }
  return FindAssetRoot(exeDir, HL_ASSETS_FROM_BIN, HL_BUILD_TREE, HL_SOURCE_ASSETS, error);
}

}  // namespace app
