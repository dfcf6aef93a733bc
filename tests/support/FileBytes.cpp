/*
 * Builds paths below the source root compiled in as HL_SOURCE_DIR, and moves whole files to and
 * from strings in binary mode, so no line ending is translated on the way.
 */
#include "support/FileBytes.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::filesystem::path FixtureDir(std::string_view folder) {
  return SourcePath("tests/fixtures") / folder;
}

std::filesystem::path SourcePath(std::string_view relative) {
  return std::filesystem::path(HL_SOURCE_DIR) / relative;
}

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream bytes;
  // An empty file inserts nothing, so it gives "" just as an unreadable one does.
  if (in) bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::filesystem::path& p, std::string_view bytes) {
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_support
