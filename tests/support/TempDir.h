#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh, empty temporary folder, unique even when other checkouts run their tests at the same
// time.
std::filesystem::path MakeTempDir(const std::string& tag);

// A fresh temporary folder of the test's own, removed with everything in it afterwards.
struct TempDir {
  std::filesystem::path path;

  // Named after the running test.
  TempDir();
  explicit TempDir(const std::string& tag);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Writes a file at a path under the folder, making the folders on the way.
  void Write(const std::string& relative, std::string_view bytes) const;
};

}  // namespace testing_support
