/*
 * Creates a uniquely named folder under the system's temporary directory, fills it on request and
 * deletes it when its owner goes out of scope.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace testing_support {
namespace fs = std::filesystem;

fs::path MakeTempDir(const std::string& tag) {
  std::string pattern = (fs::temp_directory_path() / ("hamster-laps-" + tag + "-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so the pattern then holds the created folder's name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

namespace {
// The running test's name, kept to what is safe in a file name (parameterised names hold '/').
std::string CurrentTestTag() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // No test is current outside a running one, hence the fallback.
  std::string tag = info ? info->name() : "test";
  for (char& c : tag)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) c = '-';
  return tag;
}
}  // namespace

TempDir::TempDir() : TempDir(CurrentTestTag()) {}

TempDir::TempDir(const std::string& tag) : path(MakeTempDir(tag)) {}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing from the destructor.
  fs::remove_all(path, ec);
}

void TempDir::Write(const std::string& relative, std::string_view bytes) const {
  fs::create_directories((path / relative).parent_path());
  std::ofstream(path / relative, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_support
