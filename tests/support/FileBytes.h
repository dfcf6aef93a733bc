#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A folder of test fixtures: tests/fixtures/<folder> in the source tree.
std::filesystem::path FixtureDir(std::string_view folder);
// A path below the source tree's root.
std::filesystem::path SourcePath(std::string_view relative);

// A file's bytes, "" when it cannot be read.
std::string ReadBytes(const std::filesystem::path& p);
// Replaces a file with the bytes, making the folders on the way.
void WriteBytes(const std::filesystem::path& p, std::string_view bytes);

}  // namespace testing_support
