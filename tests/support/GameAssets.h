#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "support/TempDir.h"

namespace testing_support {

// The game's own assets copied into a temporary folder, less the top folders named (the ones a
// test fills with its own fixtures, or the big ones it does not need), for a harness's assetRoot.
struct GameAssetCopy {
  TempDir dir;
  explicit GameAssetCopy(std::initializer_list<std::string> without = {});
  const std::filesystem::path& Root() const { return dir.path; }
  // Copies a file into the folder, making the folders on the way.
  void CopyIn(const std::filesystem::path& from, const std::string& relative) const;
};

}  // namespace testing_support
