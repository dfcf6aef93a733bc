// The save record across pauses, quits and restarts, as a player lives it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/templates/FindComponent.h"
#include "engine/ui/UiText.h"
#include "game/board/Hamster.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/startup/GameSystem.h"
#include "game/startup/SceneLoaderAsync.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "support/BoardGame.h"
#include "support/FaultInjector.h"
#include "support/Harness.h"
#include "support/Must.h"
#include "support/TempDir.h"

using namespace game;
using engine::LogLevel;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Harness;
using testing_support::HarnessOptions;

using testing_support::Must;
using testing_support::TestTrack;

namespace {

bool Started() {
  return GameSystem::HasInstance() && GameSystem::Instance().Started();
}

HarnessOptions In(const testing_support::TempDir& dir) {
  HarnessOptions o;
  o.dataDir = dir.path.string();
  return o;
}

SceneLoaderAsync* Loader(Harness& h) {
  engine::Node* n = h.Engine().Scenes().Find("Loading");
  return n ? n->GetComponent<SceneLoaderAsync>() : nullptr;
}

std::string NoticeText(Harness& h) {
  SceneLoaderAsync* loader = Loader(h);
  if (!loader) return "(no loading screen)";
  auto* text = engine::FindComponent<engine::UiText>(loader->GetNode(), "SaveNotice/Message");
  return text ? text->Text() : "(no message)";
}

// The pictures kept on disk in a folder (their entries, not the temporary files of writes).
int PicturesIn(const std::filesystem::path& folder) {
  int n = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    n += it->path().extension() == ".pixels";
  return n;
}

}  // namespace

// While playing, a changed record is written once half a minute has passed since the last save,
// off the frame; an unchanged one is not written again.
TEST(SaveScenario, PlayIsSavedEveryHalfMinuteWhenItChanged) {
  Harness h;
  ASSERT_TRUE(h.RunUntil(Started));
  ValueSystem::Instance().AddMoney(BigFloat(250));
  h.RunSeconds(20);
  EXPECT_FALSE(h.Prefs().HasKey("GameSave1")) << "not yet half a minute";
  ASSERT_TRUE(h.RunUntil([&] { return h.Prefs().HasKey("GameSave1"); }, 60 * 15));
  const PlayerData stored = ReadSaveText(h.Prefs().GetString("GameSave1", ""), h.Clock().Now());
  EXPECT_EQ(Must(stored.SceneDatas.Find(1)).Money.ToString(), "2250");
  ASSERT_TRUE(h.RunUntil([&] { return h.Log().Count(LogLevel::Info, "Saved ") == 1; }, 600));

  h.RunSeconds(45);  // nothing changed
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "Saved "), 1);
  ValueSystem::Instance().AddMoney(BigFloat(50));
  ASSERT_TRUE(h.RunUntil([&] { return h.Log().Count(LogLevel::Info, "Saved ") == 2; }, 60 * 3));
  EXPECT_EQ(ReadSaveText(h.Prefs().GetString("GameSave2", ""), h.Clock().Now())
                .SceneDatas.Find(1)
                ->Money.ToString(),
            "2300");
}

// A preference store that cannot be read at all, with nothing of the save to read back out of
// it: the player is told, and told where the damaged file is.
TEST(SaveScenario, AnUnreadableStoreIsToldNamingTheKeptFile) {
  testing_support::TempDir dir;
  std::ofstream(dir.path / "prefs.sqlite3", std::ios::binary) << std::string(8192, '\x5a');
  Harness h(In(dir));
  ASSERT_TRUE(h.RunUntil(Started));
  h.RunSeconds(1);
  ASSERT_TRUE(Loader(h)->IsShowingSaveNotice());
  EXPECT_NE(NoticeText(h).find("kept as prefs.sqlite3.damaged-"), std::string::npos)
      << NoticeText(h);
}

// Unreadable slots that cannot be kept aside: told on the loading screen, and the quit does not
// save over them.
TEST(SaveScenario, SlotsThatCannotBeKeptAreToldAndNotSavedOver) {
  testing_support::TempDir dir;
  {
    Harness h(In(dir));
    ASSERT_TRUE(h.RunUntil(Started));
    h.Prefs().SetString("GameSave1", "{\"SceneDatas\":");
    h.Prefs().SetString("GameSave2", "not a save");
    PlayerPrefsSystem::SetIsDelete(true);
  }
  testing_support::FaultInjector faults;
  {
    Harness h(In(dir));
    faults.FailAt(testing_support::FaultInjector::Op::Write, 1, true);  // a full disk
    ASSERT_TRUE(h.RunUntil(Started));
    h.RunSeconds(1);
    ASSERT_TRUE(Loader(h)->IsShowingSaveNotice());
    EXPECT_NE(NoticeText(h).find("no room"), std::string::npos) << NoticeText(h);
  }
  faults.Clear();
  Harness h(In(dir));
  EXPECT_EQ(h.Prefs().GetString("GameSave1", ""), "{\"SceneDatas\":");
  EXPECT_EQ(h.Prefs().GetString("GameSave2", ""), "not a save");
}

// A disk too full for the save: the pictures the game keeps in its cache folder make room for
// it, and the save is tried again.
TEST(SaveScenario, AFullDiskEmptiesThePictureCacheForTheSave) {
  testing_support::TempDir dir;
  testing_support::FaultInjector faults;
  Harness h(In(dir));
  ASSERT_TRUE(h.RunUntil(Started));
  const std::filesystem::path pictures = dir.path / "cache" / "raster";
  ASSERT_GT(PicturesIn(pictures), 0);
  ValueSystem::Instance().AddMoney(BigFloat(250));
  faults.FailAt(testing_support::FaultInjector::Op::Write, 1, false, ENOSPC);
  PlayerDataSystem::Instance().Save();
  EXPECT_TRUE(faults.Fired());
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "Saved "), 1);
  EXPECT_EQ(PicturesIn(pictures), 0);
  const PlayerData stored = ReadSaveText(h.Prefs().GetString("GameSave1", ""), h.Clock().Now());
  EXPECT_EQ(Must(stored.SceneDatas.Find(1)).Money.ToString(), "2250");
}

// Pictures live in the cache folder, away from the saves; those an earlier version kept in the
// data folder go at the start, and nothing else there does.
TEST(SaveScenario, PicturesAreKeptInTheCacheFolderNotAmongTheSaves) {
  testing_support::TempDir data, cache;
  const std::filesystem::path old = data.path / "cache" / "raster";
  std::filesystem::create_directories(old);
  std::ofstream(old / "00112233445566778899aabbccddeeff-8x8-abgr8888.pixels")
      << std::string(300, 'p');
  std::ofstream(old / "00112233445566778899aabbccddeeff-8x8-abgr8888.pixels.5eed-0.tmp") << "half";
  std::ofstream(old / "notes.txt") << "the player's own";
  HarnessOptions o = In(data);
  o.cacheDir = cache.path.string();
  Harness h(o);
  ASSERT_TRUE(h.RunUntil(Started));
  EXPECT_EQ(PicturesIn(old), 0);
  EXPECT_FALSE(std::filesystem::exists(
      old / "00112233445566778899aabbccddeeff-8x8-abgr8888.pixels.5eed-0.tmp"));
  EXPECT_TRUE(std::filesystem::exists(old / "notes.txt"));
  EXPECT_GT(PicturesIn(cache.path / "raster"), 0);
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "removed the 304 bytes of pictures kept in"), 1);
}

TEST(SaveScenario, PausingSavesWithTheMomentOfThePause) {
  Harness h;
  ASSERT_TRUE(h.RunUntil(Started));
  EXPECT_FALSE(h.Prefs().HasKey("GameSave1")) << "nothing is written before the first save";
  ValueSystem::Instance().AddMoney(BigFloat(250));
  h.RunSeconds(1);
  const engine::DateTime paused = h.Clock().Now();
  h.App().Inject(engine::AppEvent::Pause);
  h.RunFrames(1);

  const std::string text = h.Prefs().GetString("GameSave1", "");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text, h.Prefs().GetString("GameSave2", ""));
  PlayerData saved = ReadSaveText(text, h.Clock().Now());
  // The frame of the pause moves the clock by one frame before the save reads it.
  const engine::Micros frame = 16'667;
  EXPECT_LE(saved.CloseAppTime - paused, frame);
  EXPECT_GE(saved.CloseAppTime - paused, 0);
  EXPECT_EQ(Must(saved.SceneDatas.Find(1)).LeaveStageTime, saved.CloseAppTime);
  EXPECT_EQ(Must(saved.SceneDatas.Find(1)).Money.ToString(), "2250");
  EXPECT_EQ(saved.AppVersion, HL_VERSION);
}

TEST(SaveScenario, ProgressComesBackAfterQuittingAndStartingAgain) {
  testing_support::TempDir dir;
  {
    Harness h(In(dir));
    ASSERT_TRUE(h.RunUntil(Started));
    ValueSystem::Instance().AddMoney(BigFloat(1000));
    ValueSystem::Instance().AddExp(9);
    PlayerDataSystem::Instance().AddHamsterHave("Hamster1_1");
    h.RunSeconds(1);
  }  // quits the normal way, which saves
  Harness h(In(dir));
  ASSERT_TRUE(h.RunUntil(Started));
  EXPECT_TRUE(h.Log().Contains(LogLevel::Info, "Load Root GameSave2"));
  EXPECT_EQ(ValueSystem::Instance().Level(), 2);
  // 2000 + 1000 + the level-2 reward of 120.
  EXPECT_EQ(ValueSystem::Instance().Money().ToString(), "3120");
  EXPECT_TRUE(PlayerDataSystem::Instance().HaveHamster("Hamster1_1"));
  EXPECT_FALSE(Loader(h)->IsShowingSaveNotice());
}

TEST(SaveScenario, AnUnreadableSaveIsKeptAndThePlayerIsTold) {
  testing_support::TempDir dir;
  {
    Harness h(In(dir));
    ASSERT_TRUE(h.RunUntil(Started));
    h.Prefs().SetString("GameSave1", "{\"SceneDatas\":");
    h.Prefs().SetString("GameSave2", "{\"SceneDatas\":{\"1\":{\"Money\":\"two\"}}}");
    PlayerPrefsSystem::SetIsDelete(true);  // keep the damage through this quit
  }
  Harness h(In(dir));
  ASSERT_TRUE(h.RunUntil(Started));
  EXPECT_EQ(h.Log().Count(LogLevel::Error, "neither save slot could be read"), 1);
  EXPECT_EQ(ValueSystem::Instance().Money().ToString(), "2000");  // a new game

  // The loading screen stays, with the notice, until the player taps it away.
  SceneLoaderAsync* loader = Loader(h);
  ASSERT_NE(loader, nullptr);
  h.RunSeconds(2);
  EXPECT_TRUE(loader->IsShowingSaveNotice());
  h.TapCanvas({0, 500});  // the title: not the button
  EXPECT_TRUE(loader->IsShowingSaveNotice());
  h.TapCanvas({0, -734});  // the notice's button, below its message
  EXPECT_FALSE(loader->IsShowingSaveNotice());
  EXPECT_FALSE(loader->GetNode().ActiveSelf());

  // Both unreadable texts are still in the store under their own names.
  EXPECT_EQ(h.Prefs().GetString("GameSave2.damaged-20261222-090000", ""),
            "{\"SceneDatas\":{\"1\":{\"Money\":\"two\"}}}");
  EXPECT_EQ(h.Prefs().GetString("GameSave1.damaged-20261222-090000", ""), "{\"SceneDatas\":");
}

// A place's run record stored as null (any writer may leave an object out so) is a new run
// record: the game goes on from the save, money, level and board alike, instead of a new game.
TEST(SaveScenario, ANullRunRecordKeepsTheProgress) {
  BoardSave save;
  save.level = 4;
  save.money = "98765";
  PlaceSaveState running;
  running.HamsterID = "Hamster1_3";
  running.IsRun = true;
  running.HamsterRunSaveState = {{4.4f, -1.f}, {0, 0, 90}, eRunState::StraightUp};
  save.Hamster(0, "Hamster1_2").Entry(1, running);
  TestTrack track;
  BoardGame::Options o;
  o.track = &track;
  o.editSave = [](std::string& text) {
    auto j = nlohmann::ordered_json::parse(text);
    j.at(nlohmann::ordered_json::json_pointer("/SceneDatas/1/PlaceState/1/HamsterRunSaveState")) =
        nullptr;
    text = j.dump();
  };
  BoardGame g(save, o);
  EXPECT_EQ(g.H().Log().Count(LogLevel::Error, ""), 0);
  EXPECT_FALSE(Must(Loader(g.H())).IsShowingSaveNotice());
  EXPECT_EQ(ValueSystem::Instance().Money().ToString(), "98765");
  EXPECT_EQ(ValueSystem::Instance().Level(), 4);
  EXPECT_EQ(Must(g.HamsterAt(0)).ID, "Hamster1_2");
  EXPECT_EQ(Must(g.HamsterAt(1)).ID, "Hamster1_3");
  EXPECT_EQ(Must(g.HamsterAt(1)).GetNowState(), eHamsterState::Running);
  // The runner is handed a new run record, which the track puts right as it does any other.
  ASSERT_EQ(track.runners.size(), 1u);
  EXPECT_EQ(track.runners[0]->state, eRunState::None);
  EXPECT_EQ(track.runners[0]->pos.x, 0.f);
  EXPECT_EQ(track.runners[0]->pos.y, 0.f);
}
