// Ways a save could be lost or refused, each held shut: odd values in the store, missing files,
// unreadable toggles, a disk that fails at any write, leftovers of a stopped process.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>

#include "engine/assets/RasterCache.h"
#include "engine/core/DurableFile.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/state/SaveSlots.h"
#include "game/state/SaveText.h"
#include "support/FaultInjector.h"
#include "support/Must.h"
#include "support/SlotFixture.h"

using namespace game;
using engine::LogLevel;
using testing_support::FaultInjector;
using testing_support::MoneyOf;
using testing_support::Must;
using testing_support::SlotFixture;
using testing_support::WithMoney;
namespace fs = std::filesystem;

namespace {

struct Blob {
  std::string bytes;
};
using Raw = std::variant<std::int64_t, double, std::string, Blob>;

// Stores a value of any SQL type under the key, as another program could.
void StoreRaw(const fs::path& db, const char* key, const Raw& value) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(h, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                               &st, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
  if (auto* i = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(st, 2, *i);
  if (auto* d = std::get_if<double>(&value)) sqlite3_bind_double(st, 2, *d);
  if (auto* t = std::get_if<std::string>(&value))
    sqlite3_bind_text(st, 2, t->data(), int(t->size()), SQLITE_TRANSIENT);
  if (auto* b = std::get_if<Blob>(&value))
    sqlite3_bind_blob(st, 2, b->bytes.data(), int(b->bytes.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(h);
}

fs::path Db(const SlotFixture& s) {
  return s.dir.path / "prefs.sqlite3";
}

PlayerData ClosedAt(const char* money, int hour) {
  PlayerData d = WithMoney(money);
  d.CloseAppTime = engine::DateTime::FromLocal(2026, 12, 22, hour, 0, 0, 60);
  return d;
}

}  // namespace

// In development a missing first file is no reason to start anew: the other file is read, as
// it would be were the first one unreadable.
TEST(SaveFaults, DevelopmentModeReadsTheOtherFileWhenTheFirstIsMissing) {
  for (const bool toggle : {false, true}) {
    SCOPED_TRACE(toggle);
    SlotFixture s(true);
    const std::string text = WriteSaveText(WithMoney("4242"));
    PlayerPrefsSystem::SetIsLoadBackupData(toggle);
    const fs::path first = toggle ? EditorMaster::PathFile2() : EditorMaster::PathFile1();
    const fs::path other = toggle ? EditorMaster::PathFile1() : EditorMaster::PathFile2();
    std::ofstream(other, std::ios::binary) << text;

    EditorMaster master;
    EXPECT_EQ(MoneyOf(master.Load()), "4242");
    EXPECT_FALSE(master.Damaged());
    EXPECT_EQ(s.f.log.Count(LogLevel::Error, first.string()), 1);
    EXPECT_TRUE(s.f.log.Contains(LogLevel::Info, "Load File Backup " + other.string()));
  }
}

// Any tool can write the store: a slot of another SQL type is read by its bytes, and what does
// not parse is kept like any unreadable slot rather than taken for an empty one.
TEST(SaveFaults, SlotsOfAnotherTypeAreReadByTheirBytes) {
  const std::string good = [] {
    SlotFixture s;
    return WriteSaveText(WithMoney("9000"));
  }();
  struct Case {
    const char* name;
    Raw slot1, slot2;
    const char* money;      // what the load gives
    const char* keptFirst;  // the text kept aside for GameSave1, or null when the load worked
  };
  const Case cases[] = {
      {"a blob holding a record", Blob{good}, Blob{good}, "9000", nullptr},
      {"an integer before a good backup", std::int64_t{42}, good, "9000", nullptr},
      {"a real before a good backup", 2.5, good, "9000", nullptr},
      {"both numbers", std::int64_t{42}, 2.5, "(no stage)", "42"},
      {"both blobs of garbage", Blob{"\x01\x02garbage"}, Blob{"{"}, "(no stage)",
       "\x01\x02garbage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlotFixture s;
    StoreRaw(Db(s), "GameSave1", c.slot1);
    StoreRaw(Db(s), "GameSave2", c.slot2);
    RootMaster root;
    const PlayerData d = root.Load();
    EXPECT_EQ(MoneyOf(d), c.money);
    if (!c.keptFirst) {
      EXPECT_FALSE(root.Damaged());
      continue;
    }
    ASSERT_TRUE(root.Damaged());
    ASSERT_EQ(root.Damaged()->keptAs.size(), 2u);
    EXPECT_EQ(s.Slot(root.Damaged()->keptAs[0].c_str()), c.keptFirst);
    // The new game's save replaces the slots only now that their content is safe.
    ASSERT_TRUE(root.Save(WithMoney("2000")));
    EXPECT_EQ(MoneyOf(root.Load()), "2000");
    EXPECT_EQ(s.Slot(root.Damaged() ? "" : "GameSave1.damaged-20261222-090000"), c.keptFirst);
  }
}

// The toggle's usual spellings in any type read as what they say; anything else reads both
// slots and takes the one closed later.
TEST(SaveFaults, TheToggleIsReadInAnySpellingAndOtherwiseTheNewerSlotWins) {
  struct Case {
    const char* name;
    Raw toggle;
    int newer;     // which slot was closed later: 1 or 2
    int loaded;    // which slot the load must give
    bool unknown;  // logged as neither 0 nor 1
  };
  const Case cases[] = {
      {"'1' as text", std::string("1"), 1, 2, false},
      {"' 0 ' as text", std::string(" 0 "), 2, 1, false},
      {"'true' as text", std::string("true"), 1, 2, false},
      {"1.0", 1.0, 1, 2, false},
      {"a blob '1'", Blob{"1"}, 1, 2, false},
      {"0.5, second newer", 0.5, 2, 2, true},
      {"0.5, first newer", 0.5, 1, 1, true},
      {"'maybe', second newer", std::string("maybe"), 2, 2, true},
      {"a blob of garbage, second newer", Blob{"\x7f"}, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlotFixture s;
    s.prefs.SetString("GameSave1", WriteSaveText(ClosedAt("111", c.newer == 1 ? 10 : 8)));
    s.prefs.SetString("GameSave2", WriteSaveText(ClosedAt("222", c.newer == 2 ? 10 : 8)));
    StoreRaw(Db(s), "IsLoadBackupData", c.toggle);
    RootMaster root;
    EXPECT_EQ(MoneyOf(root.Load()), c.loaded == 1 ? "111" : "222");
    EXPECT_EQ(s.f.log.Count(LogLevel::Error, "IsLoadBackupData"), c.unknown ? 1 : 0);

    // The next save keeps the loaded slot whole until the other holds the new text, and leaves
    // a toggle that reads again.
    ASSERT_TRUE(root.Save(WithMoney("333")));
    EXPECT_EQ(s.Slot("GameSave1"), s.Slot("GameSave2"));
    EXPECT_TRUE(PlayerPrefsSystem::LoadBackupDataToggle().has_value());
    EXPECT_EQ(MoneyOf(root.Load()), "333");
  }
}

// A development save stopped before its rename leaves "<file>.<pid>.tmp"; the next start clears
// them and nothing else.
TEST(SaveFaults, TheNextStartRemovesTemporaryFilesOfAnUnfinishedSave) {
  SlotFixture s(true);
  const fs::path dir = s.dir.path;
  for (const char* name : {"GameSave1.dat.4242.tmp", "GameSave2.dat.7.tmp", "GameSave1.dat.notes",
                           "GameSave1.dat.x.tmp", "other.dat.12.tmp"})
    std::ofstream(dir / name) << "half a save";
  EditorMaster master;
  master.Load();
  EXPECT_FALSE(fs::exists(dir / "GameSave1.dat.4242.tmp"));
  EXPECT_FALSE(fs::exists(dir / "GameSave2.dat.7.tmp"));
  for (const char* kept : {"GameSave1.dat.notes", "GameSave1.dat.x.tmp", "other.dat.12.tmp"})
    EXPECT_TRUE(fs::exists(dir / kept)) << kept;
}

// A record of megabytes (edited, or grown by damage) is logged by its length and a head.
TEST(SaveFaults, AHugeRecordIsLoggedByItsLengthAndHead) {
  SlotFixture s;
  const std::string huge = R"({"AppVersion":")" + std::string(10'000'000, 'x') + R"("})";
  s.prefs.SetString("GameSave1", huge);
  s.prefs.SetString("GameSave2",
                    R"({"SceneDatas":{"1":{"Money":")" + std::string(5'000'000, '7') + R"(x"}}})");
  RootMaster root;
  root.Load();
  std::size_t longest = 0;
  for (const auto& r : s.f.log.Records()) longest = std::max(longest, r.message.size());
  EXPECT_LT(longest, 2000u);
  EXPECT_GE(s.f.log.Count(LogLevel::Info, "10000017 bytes"), 1);
}

// Unreadable slots that cannot be kept aside (a full disk) are not written over: the game plays
// on unsaved and keeps trying, and saves once they are safe.
TEST(SaveFaults, UnreadableSlotsThatCannotBeKeptAreNotWrittenOver) {
  FaultInjector faults;
  SlotFixture s;
  s.prefs.SetString("GameSave1", "garbage one");
  s.prefs.SetString("GameSave2", "garbage two");
  RootMaster root;
  faults.FailAt(FaultInjector::Op::Write, 1, true);  // the disk is full from now on
  root.Load();
  ASSERT_TRUE(root.Damaged());
  EXPECT_FALSE(root.Damaged()->keptAll);
  EXPECT_FALSE(root.Save(WithMoney("2100")));
  faults.Clear();
  EXPECT_EQ(s.Slot("GameSave1"), "garbage one");
  EXPECT_EQ(s.Slot("GameSave2"), "garbage two");

  // Room again: the next save keeps both first, then saves.
  ASSERT_TRUE(root.Save(WithMoney("2200")));
  EXPECT_TRUE(root.Damaged()->keptAll);
  ASSERT_EQ(root.Damaged()->keptAs.size(), 2u);
  EXPECT_EQ(s.Slot(root.Damaged()->keptAs[0].c_str()), "garbage one");
  EXPECT_EQ(s.Slot(root.Damaged()->keptAs[1].c_str()), "garbage two");
  EXPECT_EQ(MoneyOf(root.Load()), "2200");
}

// A fault at every write, sync and rename of a save, once as a passing fault and once as a power
// cut: the store still opens, the record read first parses, and it is never older than the last
// save that reported success.
TEST(SaveFaults, AFaultAtAnyStepOfASaveLeavesTheLastGoodRecord) {
  for (const bool development : {false, true}) {
    for (const auto op :
         {FaultInjector::Op::Write, FaultInjector::Op::Sync, FaultInjector::Op::Rename}) {
      for (const bool powerCut : {false, true}) {
        int steps = 0;
        for (int n = 1;; ++n) {
          SCOPED_TRACE(testing::Message() << (development ? "files" : "store") << " op " << int(op)
                                          << " at " << n << (powerCut ? " cut" : ""));
          FaultInjector faults;
          testing_support::TempDir dir;
          bool saved = false, fired = false;
          {
            SlotFixture s(development);
            RootMaster root;
            EditorMaster files;
            SLMaster& master = development ? static_cast<SLMaster&>(files) : root;
            master.Load();
            ASSERT_TRUE(master.Save(WithMoney("1000")));
            faults.FailAt(op, n, powerCut);
            saved = master.Save(WithMoney("2000"));
            fired = faults.Fired();
            s.prefs.Close();  // the process ends here, faults and all
            faults.Clear();
            fs::copy(s.dir.path, dir.path, fs::copy_options::recursive);
          }
          if (!fired) break;  // past the last step of a save
          ++steps;
          SlotFixture again(development, dir.path);
          EXPECT_FALSE(again.prefs.RecoveredFromDamage());
          RootMaster root;
          EditorMaster files;
          SLMaster& master = development ? static_cast<SLMaster&>(files) : root;
          const std::string money = MoneyOf(master.Load());
          EXPECT_FALSE(master.Damaged());
          EXPECT_EQ(again.f.log.Count(LogLevel::Error, ""), 0);
          if (saved)
            EXPECT_EQ(money, "2000");
          else
            EXPECT_TRUE(money == "1000" || money == "2000") << money;
        }
        // Renames happen only in the files of development mode.
        if (op != FaultInjector::Op::Rename || development) {
          EXPECT_GT(steps, 0);
        }
      }
    }
  }
}

// What the game never writes gives way to the other slot when that one is sound: a record whose
// money or stage means nothing is refused, naming the member; one with a value put right is read,
// but a backup that reads whole wins. A first slot without any stage's progress does not win over
// a backup with some. What a later version writes (bits, members) is no damage: it is read.
TEST(SaveFaults, RecordsTheGameNeverWritesGiveWayToTheOtherSlot) {
  enum class Read { Refused, PutRight, NoStage, AsItIs };
  const struct {
    const char* first;
    const char* named;  // in the log line of the refusal or of the value put right
    Read read;
  } cases[] = {
      {R"({"SceneDatas":{"1":{"Money":"-5"}}})", "/SceneDatas/1/Money", Read::Refused},
      {R"({"SceneDatas":{"1":{"MoneyPer":"-0.5"}}})", "/SceneDatas/1/MoneyPer", Read::Refused},
      {R"({"SceneDatas":{"0":{}}})", "/SceneDatas/0", Read::Refused},
      {R"({"SceneDatas":{"1":{"Level":0}}})", "/SceneDatas/1/Level", Read::PutRight},
      {R"({"SceneDatas":{"1":{"Level":-3}}})", "/SceneDatas/1/Level", Read::PutRight},
      {R"({"SceneDatas":{"1":{"Exp":-1}}})", "/SceneDatas/1/Exp", Read::PutRight},
      {R"({"SceneDatas":{"1":{"HamsterBuyStates":{"Hamster1_1":{"MoneyTimes":-2}}}}})",
       "/SceneDatas/1/HamsterBuyStates/Hamster1_1/MoneyTimes", Read::PutRight},
      {R"({"SceneDatas":{"1":{"PlaceState":{"0":{"HamsterRunSaveState":{"State":-1}}}}}})",
       "/SceneDatas/1/PlaceState/0/HamsterRunSaveState/State", Read::PutRight},
      {R"({"TutorialStep":-1,"SceneDatas":{"1":{}}})", "/TutorialStep", Read::PutRight},
      {"{}", "holds no stage progress", Read::NoStage},
      {R"({"SceneDatas":null})", "holds no stage progress", Read::NoStage},
      {R"({"SceneDatas":{}})", "holds no stage progress", Read::NoStage},
      {R"({"FeatureDeco":64,"SceneDatas":{"1":{"Money":"7"}}})", nullptr, Read::AsItIs},
      {R"({"FeatureTip":16,"SceneDatas":{"1":{"Money":"7"}}})", nullptr, Read::AsItIs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    SlotFixture s;
    s.prefs.SetString("GameSave1", c.first);
    s.prefs.SetString("GameSave2", WriteSaveText(WithMoney("5555")));
    RootMaster root;
    EXPECT_EQ(MoneyOf(root.Load()), c.read == Read::AsItIs ? "7" : "5555");
    EXPECT_FALSE(root.Damaged());
    EXPECT_EQ(s.f.log.Count(LogLevel::Error, c.named ? c.named : ""), c.read == Read::Refused);
    if (c.read == Read::PutRight) {
      EXPECT_EQ(s.f.log.Count(LogLevel::Warning, c.named), 1);
      EXPECT_EQ(s.f.log.Count(LogLevel::Warning, "GameSave2 reads whole"), 1);
    }
    if (c.read == Read::NoStage) {
      EXPECT_EQ(s.f.log.Count(LogLevel::Warning, c.named), 1);
    }
    if (c.read == Read::AsItIs) {
      EXPECT_EQ(s.f.log.Count(LogLevel::Warning, ""), 0);
    }
  }
  // With the same damage in both slots, the record plays on with the one value put right: the
  // money, the level and the places around it are the player's still.
  const std::string prefix =
      R"({"SceneDatas":{"1":{"Money":"7","Level":4,"PlaceState":{"0":{"HamsterID":"Hamster1_1")";
  for (const char* damage : {
           R"(,"IsRun":true,"HamsterRunSaveState":{"Pos":{"x":1e308,"y":0.0},"State":2}}}}}})",
           R"(,"IsRun":true,"HamsterRunSaveState":{"State":6}}}}}})",
           R"(},"abc":{}}}}})",
           R"(},"2147483648":{}}}}})",
           R"(,"BoxType":null}}}}})",
       }) {
    const std::string both = prefix + damage;
    SCOPED_TRACE(both);
    SlotFixture s;
    s.prefs.SetString("GameSave1", both);
    s.prefs.SetString("GameSave2", both);
    RootMaster root;
    const PlayerData d = root.Load();
    EXPECT_FALSE(root.Damaged());
    EXPECT_EQ(s.f.log.Count(LogLevel::Error, ""), 0);
    EXPECT_EQ(s.f.log.Count(LogLevel::Warning, "save text /SceneDatas/1/"), 1) << "logged once";
    EXPECT_EQ(MoneyOf(d), "7");
    const SceneData& stage = Must(d.SceneDatas.Find(1));
    EXPECT_EQ(stage.Level, 4);
    EXPECT_EQ(Must(stage.PlaceState.Find(0)).HamsterID, "Hamster1_1");
  }
  // Places the board cannot show are the board's to name and keep (BoardRestoreTest): the record
  // that holds them is read, with every other place.
  for (const char* first :
       {R"({"SceneDatas":{"1":{"Money":"7","PlaceState":{"0":{"BoxType":9}}}}})",
        R"({"SceneDatas":{"1":{"Money":"7","PlaceState":{"-4":{}}}}})"}) {
    SCOPED_TRACE(first);
    SlotFixture s;
    s.prefs.SetString("GameSave1", first);
    RootMaster root;
    EXPECT_EQ(MoneyOf(root.Load()), "7");
    EXPECT_FALSE(root.Damaged());
    EXPECT_EQ(s.f.log.Count(LogLevel::Error, "PlaceState"), 0);
  }
  // An empty record is still read when the other slot has nothing better.
  SlotFixture s;
  s.prefs.SetString("GameSave1", "{}");
  s.prefs.SetString("GameSave2", "{}");
  RootMaster root;
  EXPECT_EQ(MoneyOf(root.Load()), "(no stage)");
  EXPECT_FALSE(root.Damaged());
}

// In development a file too big to be a record is moved aside unread before the load; with no
// other slot to go on from, it is told with the kept names like any unreadable slot.
TEST(SaveFaults, AnOversizeSaveFileIsKeptAsideUnreadAndTold) {
  SlotFixture s(true);
  const fs::path big = EditorMaster::PathFile1();
  std::ofstream(big, std::ios::binary) << "{";
  fs::resize_file(big, EditorMaster::kMostFileBytes + 1);
  EditorMaster master;
  EXPECT_TRUE(master.Load().SceneDatas.empty());
  ASSERT_TRUE(master.Damaged());
  ASSERT_EQ(master.Damaged()->keptAs.size(), 1u);
  const fs::path kept = master.Damaged()->keptAs[0];
  EXPECT_EQ(kept.parent_path(), big.parent_path());
  EXPECT_EQ(fs::file_size(kept), EditorMaster::kMostFileBytes + 1);
  EXPECT_NE(master.Damaged()->reason.find("more than a record can be"), std::string::npos)
      << master.Damaged()->reason;
  ASSERT_TRUE(master.Save(WithMoney("99")));
  EXPECT_EQ(MoneyOf(master.Load()), "99");
  EXPECT_EQ(fs::file_size(kept), EditorMaster::kMostFileBytes + 1);
}

// A disk too full for a save: the pictures kept on disk give their room up and the save is tried
// once more, in the store and in development mode's files, on the main thread and off it. A disk
// still full is refused all the same, and a fault that is not a full disk keeps the pictures
// (the other slot then holds the save alone).
TEST(SaveFaults, AFullDiskGivesThePicturesOnDiskUpForTheSave) {
  const struct {
    const char* name;
    bool development, background;
    int error;
    bool stillFull;  // the disk stays full once the pictures are gone
    bool saved, picturesGone;
    const char* stored;  // the money the next load finds
  } cases[] = {
      {"store, no room", false, false, ENOSPC, false, true, true, "2000"},
      {"store, no room, in the background", false, true, ENOSPC, false, true, true, "2000"},
      {"store, the quota used up", false, false, EDQUOT, false, true, true, "2000"},
      {"files, no room", true, false, ENOSPC, false, true, true, "2000"},
      {"files, no room, in the background", true, true, ENOSPC, false, true, true, "2000"},
      {"store, no room even then", false, false, ENOSPC, true, false, true, "1000"},
      {"files, no room even then, in the background", true, true, ENOSPC, true, false, true,
       "1000"},
      {"store, an I/O error", false, false, EIO, false, false, false, "2000"},
      {"files, an I/O error", true, false, EIO, false, false, false, "2000"},
  };
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" )"
      R"(fill="#c84"/></svg>)";
  const engine::PixelSize px{8, 8};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FaultInjector faults;
    SlotFixture s(c.development);
    engine::RasterCache pictures(s.dir.path / "cache" / "raster", 0);
    for (const char* content : {"one", "two", "three"})
      pictures.GetOrMake(std::string(content) + svg, px,
                         [&] { return engine::RasteriseSvg(svg, px); });
    const std::uint64_t kept = pictures.DiskBytes();
    ASSERT_GT(kept, 0u);
    // As EngineModules hands the cache to the engine.
    s.f.engine->SetDiskRoom([&] { return pictures.ReleaseDisk(); });

    RootMaster root;
    EditorMaster files;
    SLMaster& master = c.development ? static_cast<SLMaster&>(files) : root;
    auto save = [&](const char* money) {
      if (!c.background) return master.Save(WithMoney(money));
      const int before = s.f.log.Count(LogLevel::Info, "Saved ");
      master.SaveInBackground(WithMoney(money));
      master.WaitForBackground();
      return s.f.log.Count(LogLevel::Info, "Saved ") == before + 1;
    };
    master.Load();
    ASSERT_TRUE(save("1000"));
    faults.FailAt(FaultInjector::Op::Write, 1, c.stillFull, c.error);
    EXPECT_EQ(save("2000"), c.saved);
    EXPECT_TRUE(faults.Fired());
    faults.Clear();

    EXPECT_EQ(pictures.DiskBytes(), c.picturesGone ? 0u : kept);
    EXPECT_EQ(s.f.log.Count(LogLevel::Warning, "to make room for the save"),
              c.picturesGone ? 1 : 0);
    EXPECT_EQ(MoneyOf(master.Load()), c.stored);
  }
}
