// Where the game looks for its assets: installed beside its bin folder, or from its build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AssetRoot.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(AssetRoot, InstalledBesideTheBinElseTheBuildTreesElseAnErrorNamingTheFolder) {
  testing_support::TempDir tmp;
  const fs::path& t = tmp.path;
  // An installed tree, a build tree with the source's assets, a bare copy of the program, and a
  // prefix whose data folder is a file.
  for (const char* folder : {"usr/bin", "usr/share/hamster-laps", "src/assets", "src/build/app",
                             "stage/bin", "loose", "odd/bin", "odd/share"})
    fs::create_directories(t / folder);
  tmp.Write("odd/share/hamster-laps", "not a folder");
  fs::create_directories(t / "src/build/stage/bin");
  fs::create_directories(t / "src/build/stage/share/hamster-laps");
  fs::create_directory_symlink(t / "src", t / "link");

  struct Case {
    const char* name;
    fs::path exeDir;
    std::optional<fs::path> want;  // none: an error naming the missing folder
    std::string named;             // what the error says
  };
  const fs::path build = t / "src/build", source = t / "src/assets";
  const std::vector<Case> cases = {
      {"installed", t / "usr/bin/", t / "usr/share/hamster-laps", {}},
      {"the build tree", t / "src/build/app/", source, {}},
      {"the build tree through a link", t / "link/build/app", source, {}},
      {"installed inside the build tree",
       t / "src/build/stage/bin",
       t / "src/build/stage/share/hamster-laps",
       {}},
      {"a prefix without its data", t / "stage/bin", std::nullopt, t / "stage/share/hamster-laps"},
      {"a copy of the program alone", t / "loose", std::nullopt, t / "share/hamster-laps"},
      {"a file where the data belongs", t / "odd/bin", std::nullopt, t / "odd/share/hamster-laps"},
      {"no folder known", fs::path(), std::nullopt, "where the program is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::optional<fs::path> got =
        app::FindAssetRoot(c.exeDir, "../share/hamster-laps", build, source, error);
    if (c.want) {
      ASSERT_TRUE(got) << error;
      EXPECT_EQ(*got, c.want->lexically_normal());
      continue;
    }
    if (got) ADD_FAILURE() << "found " << got->string();
    EXPECT_NE(error.find("assets"), std::string::npos) << error;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}
