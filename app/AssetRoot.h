#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Where a program finds the game's assets, from the folder its executable is in:
// - installed, the data folder beside the executable's (`sharedFromBin`, "../share/hamster-laps"
//   for PREFIX/bin and PREFIX/share), wherever the prefix is;
// - else, run from the build tree it was built in (`buildTree`), the source tree's assets;
// - else nothing, with a message naming the folder it looked for: an installed game whose assets
//   are missing is broken, and another copy of them somewhere would hide that.
std::optional<std::filesystem::path> FindAssetRoot(const std::filesystem::path& exeDir,
                                                   const std::filesystem::path& sharedFromBin,
                                                   const std::filesystem::path& buildTree,
                                                   const std::filesystem::path& sourceAssets,
                                                   std::string& error);

// The same for this process, with the layout it was built for.
std::optional<std::filesystem::path> FindAssetRoot(std::string& error);

}  // namespace app
