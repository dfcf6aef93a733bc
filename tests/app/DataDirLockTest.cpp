// The data folder's lock inside one process: the in-process app holds it for exactly its own
// lifetime, so tests that boot one folder again and again still can, and never two at once.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "app/DataDirLock.h"
#include "game/core/GameInfo.h"
#include "game/startup/GameSystem.h"
#include "support/Harness.h"
#include "support/TempDir.h"

using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {
bool Started() {
  return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started();
}

HarnessOptions In(const testing_support::TempDir& dir) {
  HarnessOptions o;
  o.dataDir = dir.path.string();
  return o;
}
}  // namespace

TEST(DataDirLock, OneHolderAtATimeAndFreeOnceReleased) {
  testing_support::TempDir dir;
  const auto file = dir.path / game::kLockFileName;
  std::string error;
  app::DataDirLock first, second;
  ASSERT_EQ(first.Take(file, error), app::DataDirLock::Outcome::Held) << error;
  EXPECT_EQ(second.Take(file, error), app::DataDirLock::Outcome::Busy);
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.Take(file, error), app::DataDirLock::Outcome::Held) << error;
  EXPECT_EQ(first.Take(dir.path / "no" / "such" / "folder", error),
            app::DataDirLock::Outcome::Failed);
  EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

// A second app on a folder in use is turned away before it touches anything of the first one's
// run; the first plays on, and the folder boots again once the first is gone.
TEST(DataDirLock, AnAppHoldsItsFolderUntilItIsDestroyed) {
  testing_support::TempDir dir;
  {
    Harness first(In(dir));
    ASSERT_TRUE(first.Booted()) << first.BootError();
    ASSERT_TRUE(first.RunUntil(Started));
    {
      app::AppOptions o;
      o.dataDir = dir.path.string();
      o.headless = true;
      app::App second(o);
      std::string error;
      EXPECT_FALSE(second.Boot(error));
      EXPECT_EQ(second.BootExitCode(), app::kExitDataDirInUse);
      EXPECT_NE(error.find("already running with the data folder " + dir.path.string()),
                std::string::npos)
          << error;
    }
    first.RunFrames(30);
    first.Quit();
    EXPECT_GE(first.Log().Count(engine::LogLevel::Info, "Saved GameSave"), 1);
  }
  Harness again(In(dir));
  EXPECT_TRUE(again.Booted()) << again.BootError();
}
