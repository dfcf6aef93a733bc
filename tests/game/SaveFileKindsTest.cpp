// Development mode's save files are whatever a developer (or an accident) left in the data
// folder: something that is no file, or too big to be a record, costs only its own slot.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveSlots.h"
#include "game/state/SaveText.h"
#include "support/FileBytes.h"
#include "support/Harness.h"
#include "support/TempDir.h"

using namespace game;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

const engine::DateTime kClosed = engine::DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60);

// The good record in the other slot: level 3, as no new game starts.
std::string GoodRecord() {
  PlayerData data(kClosed);
  SceneData stage(kClosed);
  stage.Level = 3;
  stage.Money = BigFloat(123456);
  data.SceneDatas.Set(1, stage);
  return WriteSaveText(data);
}

bool Started() {
  return GameSystem::HasInstance() && GameSystem::Instance().Started();
}

int LevelIn(const fs::path& file, const engine::DateTime& now) {
  const PlayerData data = ReadSaveText(testing_support::ReadBytes(file), now);
  const SceneData* stage = data.SceneDatas.Find(1);
  return stage ? stage->Level : 0;
}

}  // namespace

// GameSave1.dat, the slot read and written first, is not a record's file; GameSave2.dat is good.
// The game must start (no wait on a pipe, no endless read of a device), go on from the good
// slot, and save into it; the bad one is replaced where that loses nothing, and kept otherwise.
TEST(SaveFileKinds, ASlotThatIsNoRecordFileCostsOnlyItself) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool replaced;   // after the save it holds the record
    bool keptAside;  // what it held is kept under a new name
  } cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, true, false},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, true,
       false},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false, false},
      {"an oversize file",
       [](const fs::path& p) {
         testing_support::WriteBytes(p, "{");
         fs::resize_file(p, EditorMaster::kMostFileBytes + 1);
       },
       true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const fs::path bad = dir.path / EditorMaster::FileName1;
    const fs::path good = dir.path / EditorMaster::FileName2;
    c.make(bad);
    testing_support::WriteBytes(good, GoodRecord());
    {
      testing_support::HarnessOptions o;
      o.dataDir = dir.path.string();
      o.dev = true;
      testing_support::Harness h(o);
      ASSERT_TRUE(h.Booted()) << h.BootError();
      ASSERT_TRUE(h.RunUntil(Started));
      EXPECT_EQ(PlayerDataSystem::Instance().GetSceneData(1).Level, 3);
      EXPECT_GE(h.Log().Count(LogLevel::Error, bad.string()), 1);
      h.RunSeconds(1);
      h.Quit();
      EXPECT_GE(h.Log().Count(LogLevel::Info, "Saved "), 1);
      // The save reached the good slot: it is this session's record now.
      const PlayerData saved = ReadSaveText(testing_support::ReadBytes(good), h.Clock().Now());
      EXPECT_GT(saved.CloseAppTime, kClosed);
      EXPECT_EQ(LevelIn(good, h.Clock().Now()), 3);
      if (c.replaced) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(bad)));
        EXPECT_EQ(LevelIn(bad, h.Clock().Now()), 3);
      } else {
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(bad)));
      }
    }
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename().string().starts_with("GameSave1.dat.damaged-")) {
        ++kept;
        EXPECT_EQ(fs::file_size(e.path()), EditorMaster::kMostFileBytes + 1);
      }
    EXPECT_EQ(kept, c.keptAside ? 1 : 0);
  }
}
