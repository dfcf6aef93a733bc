/*
 * Checks how a player's record is kept in two slots, GameSave1 and GameSave2, and what happens
 * when one or both cannot be read. A save writes the same text to both slots and flips the
 * IsLoadBackupData preference, which decides the slot the next load tries first; the other slot is
 * the fallback. Tests that need a fallback therefore have to know or set that toggle before they
 * break a slot. The rest covers deletion, the file-backed variant used in development mode, the
 * preference keys and the choice of language from device locales.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Instances.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Common.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveSlots.h"
#include "game/state/SaveText.h"
#include "support/SlotFixture.h"

using namespace game;
using engine::LogLevel;
namespace fs = std::filesystem;

using testing_support::MoneyOf;
using testing_support::SlotFixture;
using testing_support::WithMoney;

TEST(SaveSlots, AFirstStartGetsANewRecordAndWritesNothing) {
  SlotFixture s;
  RootMaster root;
  PlayerData d = root.Load();
  EXPECT_TRUE(d.SceneDatas.empty());
  // The loaded record has no stage to look at, so the starting money is read from a freshly built
  // one.
  EXPECT_EQ(SceneData(Common::Now()).Money.ToString(), "2000");
  EXPECT_FALSE(s.prefs.HasKey("GameSave1"));
  EXPECT_FALSE(s.prefs.HasKey("GameSave2"));
  EXPECT_FALSE(root.Damaged());
}

TEST(SaveSlots, ASaveFillsBothSlotsAndFlipsWhichIsReadFirst) {
  SlotFixture s;
  RootMaster root;
  EXPECT_EQ(root.UseKey(), "GameSave1");
  root.Save(WithMoney("4500"));
  EXPECT_EQ(s.Slot("GameSave1"), s.Slot("GameSave2"));
  // The -1 default tells a missing key from a stored 0, so this proves that the save wrote the
  // toggle.
  EXPECT_EQ(s.prefs.GetInt("IsLoadBackupData", -1), 1);
  EXPECT_EQ(root.UseKey(), "GameSave2");
  EXPECT_EQ(MoneyOf(root.Load()), "4500");
  EXPECT_TRUE(s.f.log.Contains(LogLevel::Info, "Load Root GameSave2"));

  // The second save flips the toggle from 1 back to 0, so this load starts at GameSave1 again.
  root.Save(WithMoney("5000"));
  EXPECT_EQ(s.prefs.GetInt("IsLoadBackupData", -1), 0);
  EXPECT_EQ(MoneyOf(root.Load()), "5000");
}

TEST(SaveSlots, AnUnreadableSlotFallsBackToTheOther) {
  SlotFixture s;
  RootMaster root;
  root.Save(WithMoney("777"));
  // The save left the toggle at 1, which would read the intact GameSave2 first and never reach the
  // fallback. Setting it back makes the broken GameSave1 the first one tried.
  PlayerPrefsSystem::SetIsLoadBackupData(false);
  s.prefs.SetString("GameSave1", "{\"SceneDatas\": {\"1\": {\"Money\": ");  // cut short
  PlayerData d = root.Load();
  EXPECT_EQ(MoneyOf(d), "777");
  EXPECT_TRUE(s.f.log.Contains(LogLevel::Info, "Load Root GameSave1"));
  EXPECT_TRUE(s.f.log.Contains(LogLevel::Info, "Load Root Backup GameSave2"));
  EXPECT_EQ(s.f.log.Count(LogLevel::Error, "GameSave1"), 1);
  EXPECT_FALSE(root.Damaged());
}

TEST(SaveSlots, BothSlotsUnreadableKeepsThemAsideAndStartsANewGame) {
  SlotFixture s;
  RootMaster root;
  s.prefs.SetString("GameSave1", "garbage one");
  // This slot is well-formed JSON with an unusable amount, so the two slots fail for different
  // reasons: one in the syntax, one in the content.
  s.prefs.SetString("GameSave2", R"({"SceneDatas":{"1":{"Money":"lots"}}})");
  PlayerData d = root.Load();
  EXPECT_TRUE(d.SceneDatas.empty());
  ASSERT_TRUE(root.Damaged());
  ASSERT_EQ(root.Damaged()->keptAs.size(), 2u);
  EXPECT_EQ(s.Slot(root.Damaged()->keptAs[0].c_str()), "garbage one");
  EXPECT_EQ(s.Slot(root.Damaged()->keptAs[1].c_str()), R"({"SceneDatas":{"1":{"Money":"lots"}}})");
  // The kept copy's key is the slot's key plus a time stamp, here 2026-12-22 09:00:00.
  EXPECT_EQ(root.Damaged()->keptAs[0], "GameSave1.damaged-20261222-090000");
  EXPECT_NE(root.Damaged()->reason.find("'lots' is not an amount"), std::string::npos);
  EXPECT_EQ(s.f.log.Count(LogLevel::Error, "neither save slot could be read"), 1);

  // The new game's save replaces the slots; the kept copies stay.
  root.Save(WithMoney("2000"));
  EXPECT_EQ(s.Slot("GameSave1.damaged-20261222-090000"), "garbage one");
  EXPECT_EQ(MoneyOf(root.Load()), "2000");
}

TEST(SaveSlots, AfterDeletingNoSaveIsWrittenForTheRestOfTheRun) {
  SlotFixture s;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  data.Init();
  data.Save();
  // Without proof that a save reached the slot, the checks for missing keys below would pass for
  // nothing.
  ASSERT_TRUE(s.prefs.HasKey("GameSave1"));
  data.Delete();
  EXPECT_TRUE(s.f.log.Contains(LogLevel::Info, "Delete All PlayerData"));
  EXPECT_FALSE(s.prefs.HasKey("GameSave1"));
  EXPECT_FALSE(s.prefs.HasKey("GameSave2"));
  EXPECT_TRUE(PlayerPrefsSystem::IsDelete());
  // Neither an explicit save nor a change to the data may bring the slots back once the delete
  // mark is set.
  data.Save();
  data.AddHamsterBuyStateTimes("Hamster1_1");
  EXPECT_FALSE(s.prefs.HasKey("GameSave1"));
  EXPECT_FALSE(s.prefs.HasKey("GameSave2"));
}

TEST(SaveSlots, DevelopmentModeKeepsTheRecordInTwoFiles) {
  SlotFixture s(true);
  auto master = SLMaster::GetSLMaster();
  ASSERT_NE(dynamic_cast<EditorMaster*>(master.get()), nullptr);
  master->Save(WithMoney("31337"));
  const fs::path one = s.dir.path / "GameSave1.dat", two = s.dir.path / "GameSave2.dat";
  ASSERT_TRUE(fs::exists(one));
  ASSERT_TRUE(fs::exists(two));
  // Equal sizes stand in for equal contents: both files come from the same save.
  EXPECT_EQ(fs::file_size(one), fs::file_size(two));
  EXPECT_FALSE(s.prefs.HasKey("GameSave1"));

  // The toggle now reads the second file first; break it and the first one answers.
  std::ofstream(two) << "{ not json";
  // The temporary stream above closes at the end of its statement, so the broken text is on disk
  // before this load.
  EXPECT_EQ(MoneyOf(master->Load()), "31337");
  EXPECT_TRUE(s.f.log.Contains(LogLevel::Info, "Load File " + two.string()));
  EXPECT_TRUE(s.f.log.Contains(LogLevel::Info, "Load File Backup " + one.string()));
}

TEST(SaveSlots, PreferenceKeysAndTheirDefaults) {
  SlotFixture s;
  EXPECT_FALSE(PlayerPrefsSystem::IsMuteBGM());
  EXPECT_FALSE(PlayerPrefsSystem::IsMuteSound());
  EXPECT_FALSE(PlayerPrefsSystem::IsRate());
  EXPECT_EQ(PlayerPrefsSystem::NowLanguage(), eLanguage::ZH_TW);
  PlayerPrefsSystem::SetIsMuteSound(true);
  PlayerPrefsSystem::SetNowLanguage(eLanguage::JP);
  // Flags are stored as the numbers 0 and 1, the language as its name in text.
  EXPECT_EQ(s.prefs.GetInt("IsMuteSound", -1), 1);
  EXPECT_EQ(s.prefs.GetString("NowLanguage", ""), "JP");
  s.prefs.SetInt("IsMuteBGM", 7);  // any number but 0 is on
  EXPECT_TRUE(PlayerPrefsSystem::IsMuteBGM());
  // An unknown name reads as the default language and logs one error.
  s.prefs.SetString("NowLanguage", "Klingon");
  EXPECT_EQ(PlayerPrefsSystem::NowLanguage(), eLanguage::ZH_TW);
  EXPECT_EQ(s.f.log.Count(LogLevel::Error, "Klingon"), 1);

  // A slot is planted here to show that clearing the preferences removes the five keys below but
  // leaves the save itself.
  s.prefs.SetString("GameSave1", "{}");
  PlayerPrefsSystem::DeleteAll();
  for (const char* key : {"IsMuteBGM", "IsMuteSound", "IsLoadBackupData", "NowLanguage", "IsRate"})
    EXPECT_FALSE(s.prefs.HasKey(key)) << key;
  EXPECT_TRUE(s.prefs.HasKey("GameSave1"));
  EXPECT_TRUE(PlayerPrefsSystem::IsDelete());
}

TEST(SaveSlots, TheLanguageFollowsTheDevice) {
  // For Chinese the region or script decides: CN, SG and Hans give ZH_CH, while TW, HK and a bare
  // zh give ZH_TW. Both separators and an encoding suffix such as .UTF-8 are accepted, and
  // languages other than Chinese and Japanese fall back to EN.
  const struct {
    const char* locale;
    eLanguage language;
  } cases[] = {
      {"zh_TW", eLanguage::ZH_TW}, {"zh_HK", eLanguage::ZH_TW},
      {"zh", eLanguage::ZH_TW},    {"zh_Hant_TW", eLanguage::ZH_TW},
      {"zh_CN", eLanguage::ZH_CH}, {"zh-Hans", eLanguage::ZH_CH},
      {"zh_SG", eLanguage::ZH_CH}, {"ja_JP.UTF-8", eLanguage::JP},
      {"ja", eLanguage::JP},       {"en_US", eLanguage::EN},
      {"fr_FR", eLanguage::EN},    {"", eLanguage::EN},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageForLocales({c.locale}), c.language) << c.locale;
  EXPECT_EQ(LanguageForLocales({}), eLanguage::EN);
  EXPECT_EQ(LanguageForLocales({"ja_JP", "en_US"}), eLanguage::JP);  // the first one counts
}
