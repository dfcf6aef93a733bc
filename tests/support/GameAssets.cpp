/*
 * Copies the source assets entry by entry into a temporary folder, which tests can then change
 * without touching the originals.
 */
#include "support/GameAssets.h"

#include <algorithm>

namespace testing_support {
namespace fs = std::filesystem;

GameAssetCopy::GameAssetCopy(std::initializer_list<std::string> without) : dir("assets") {
  for (const auto& entry : fs::directory_iterator(HL_SOURCE_ASSETS)) {
    const std::string name = entry.path().filename().string();
    // Compares whole names at the top level only; nested entries are not filtered.
    if (std::find(without.begin(), without.end(), name) != without.end()) continue;
    fs::copy(entry.path(), dir.path / name, fs::copy_options::recursive);
  }
}

void GameAssetCopy::CopyIn(const fs::path& from, const std::string& relative) const {
  fs::create_directories((dir.path / relative).parent_path());
  // Overwriting lets a fixture replace an asset already copied.
  fs::copy_file(from, dir.path / relative, fs::copy_options::overwrite_existing);
}

}  // namespace testing_support
