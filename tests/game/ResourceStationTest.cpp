#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ColorRect.h"
#include "game/assets/AtlasStation.h"
#include "game/assets/ResourceStation.h"
#include "game/tables/SmallTables.h"
#include "support/AsyncTestHelpers.h"
#include "support/StationFixture.h"

using namespace game;
using engine::LogLevel;
using testing_support::RunUntilDone;
using testing_support::StationFixture;
namespace fs = std::filesystem;

namespace {

// The ColorRect on the root is what the typed Load further down asks for, so removing it would
// leave that call nothing to return.
constexpr const char* kPopup = R"({"name": "PopupShop", "components": [
  {"type": "ColorRect", "size": [2, 1]}]})";

}  // namespace

// Keys drop the subfolder: Lists/Entry.tmpl.json becomes UI_Entry, so template names have to be
// unique across the whole bundle.
TEST(ResourceStation, PreloadCachesEachFileUnderItsOwnNameAndChecksBothCaches) {
  StationFixture s;
  s.dir.Write("Prefab/UI/PopupShop.tmpl.json", kPopup);
  s.dir.Write("Prefab/UI/Lists/Entry.tmpl.json", R"({"name": "Entry"})");
  s.dir.Write("Prefab/UI/ReadMe.txt", "not a template");
  s.dir.Write("Table/ExpTable.json", R"({"1": {"Exp": 7}})");

  auto prefabs = ResourceStation::asyncPreLoadAllPrefab(eBundle::UI);
  RunUntilDone(s.f, prefabs);
  ASSERT_FALSE(prefabs.IsFaulted()) << testing_support::FailureOf(prefabs);
  const ResourceStation& rs = ResourceStation::Instance();
  EXPECT_TRUE(rs.HasPrefab("UI_PopupShop"));
  EXPECT_TRUE(rs.HasPrefab("UI_Entry"));
  // Two, not three: the text file in the same folder is not taken for a template.
  EXPECT_EQ(rs.PrefabCount(), 2u);

  // Templates alone are not enough to start on.
  EXPECT_FALSE(ResourceStation::Check());
  EXPECT_TRUE(
      s.f.log.Contains(LogLevel::Error, "assets.Count = 0, prefabs.Count = 2,  @tables.Count = 0"));

  auto tables = ResourceStation::asyncPreLoadAllAsset<std::string>(eBundle::Table);
  RunUntilDone(s.f, tables);
  ASSERT_FALSE(tables.IsFaulted()) << testing_support::FailureOf(tables);
  EXPECT_TRUE(rs.HasAsset("Table_ExpTable"));
  // Preloaded text beside the templates is enough to pass, although no table has been built from
  // it here.
  EXPECT_TRUE(ResourceStation::Check());
}

TEST(ResourceStation, ATemplateIsLoadedOnceAndServedFromTheCache) {
  StationFixture s;
  s.dir.Write("Prefab/UI/PopupShop.tmpl.json", kPopup);
  auto first = ResourceStation::LoadAsset(eBundle::UI, "PopupShop", sFileExtension::Prefab);
  RunUntilDone(s.f, first);
  ASSERT_FALSE(first.IsFaulted()) << testing_support::FailureOf(first);
  // Gone from disk: only the cache can answer now, and it does at once.
  fs::remove(s.dir.path / "Prefab/UI/PopupShop.tmpl.json");
  auto second = ResourceStation::LoadAsset(eBundle::UI, "PopupShop", sFileExtension::Prefab);
  // No frame runs between the call and this check, so the task must already be complete when it is
  // returned.
  ASSERT_TRUE(second.IsDone());
  // Comparing addresses shows that both calls share one template object rather than two equal
  // ones.
  EXPECT_EQ(first.Result().get(), second.Result().get());

  engine::Node& parent = s.f.NewNode("Canvas");
  auto rect = ResourceStation::Load<engine::ColorRect>(eBundle::UI, "PopupShop",
                                                       sFileExtension::Prefab, &parent);
  ASSERT_TRUE(rect.IsDone());
  ASSERT_NE(rect.Result(), nullptr);
  // Load puts an instance of the template under the given parent and hands back the component, not
  // the node.
  EXPECT_EQ(rect.Result()->GetNode().Parent(), &parent);
  EXPECT_EQ(rect.Result()->GetNode().Name(), "PopupShop");
}

// Each table is built once, from the preloaded text or else from its file, and after the preload
// it is read without waiting. One not at hand is named in the log and reads as empty; it is not
// kept, so a later load still finds the real one.
TEST(ResourceStation, TablesAreBuiltOnceAndReadAtOnceAfterThePreload) {
  StationFixture s;
  s.dir.Write("Table/ExpTable.json", R"({"1": {"Exp": 7}})");
  s.dir.Write("Table/CloneTable.json", R"({"1": {"Min": "one"}})");
  auto text = ResourceStation::asyncPreLoadAllAsset<std::string>(eBundle::Table);
  RunUntilDone(s.f, text);
  fs::remove(s.dir.path / "Table/ExpTable.json");

  // From the preloaded text although the file is gone, the same table however it is asked for.
  const ExpTable& exp = ResourceStation::Table<ExpTable>();
  EXPECT_EQ(exp.Exp("1"), 7);
  auto loaded = ResourceStation::LoadJson<ExpTable>();
  ASSERT_TRUE(loaded.IsDone());
  ASSERT_FALSE(loaded.IsFaulted()) << testing_support::FailureOf(loaded);
  EXPECT_EQ(loaded.Result().get(), &exp);
  EXPECT_EQ(&ResourceStation::Table<ExpTable>(), &exp);

  // A broken text, and a table that was never preloaded.
  EXPECT_EQ(ResourceStation::Table<CloneTable>().Count(), 0);
  EXPECT_EQ(s.f.log.Count(LogLevel::Error, "table CloneTable read as empty: CloneTable /1/Min"), 1)
      << "the broken cell is named";
  EXPECT_EQ(ResourceStation::Table<LevelColorTable>().Count(), 0);
  EXPECT_TRUE(
      s.f.log.Contains(LogLevel::Error, "table LevelColorTable read as empty: it is not loaded"));
  EXPECT_EQ(ResourceStation::Instance().TableCount(), 1u);

  // That one comes from its file when it is loaded.
  s.dir.Write("Table/LevelColorTable.json", R"({"1": {"PlaceColor": "ff7777"}})");
  auto colors = ResourceStation::LoadJson<LevelColorTable>();
  RunUntilDone(s.f, colors);
  ASSERT_FALSE(colors.IsFaulted()) << testing_support::FailureOf(colors);
  EXPECT_EQ(ResourceStation::Table<LevelColorTable>().Count(), 1);
  EXPECT_EQ(ResourceStation::Instance().TableCount(), 2u);
}

TEST(ResourceStation, MissingAndBrokenAssetsAreReported) {
  StationFixture s;
  // An unknown key gives null and an error in the log instead of an exception.
  EXPECT_EQ(ResourceStation::GetAssetFromPool<std::string>("Table_Nothing"), nullptr);
  EXPECT_TRUE(s.f.log.Contains(LogLevel::Error, "key = Table_Nothing  is NOT EXIST!!!"));

  // Broken templates fail the bundle's preload, after the good one has been cached, and each
  // of them is named.
  s.dir.Write("Prefab/Game/Good.tmpl.json", R"({"name": "Good"})");
  // The two files break at different stages: this one is valid JSON with an unknown component
  // type, the other is cut off in the middle of its JSON.
  s.dir.Write("Prefab/Game/Broken.tmpl.json",
              R"({"name": "Broken", "components": [{"type": "Nope"}]})");
  s.dir.Write("Prefab/Game/AlsoBroken.tmpl.json", R"({"name": )");
  auto preload = ResourceStation::asyncPreLoadAllPrefab(eBundle::Game);
  RunUntilDone(s.f, preload);
  EXPECT_TRUE(preload.IsFaulted());
  const std::string failure = testing_support::FailureOf(preload);
  EXPECT_NE(failure.find("2 files failed"), std::string::npos) << failure;
  // The leading slash matters: "Broken.tmpl.json" is also the tail of "AlsoBroken.tmpl.json", so
  // without it this check would pass when only the other file was named.
  EXPECT_NE(failure.find("/Broken.tmpl.json"), std::string::npos) << failure;
  EXPECT_NE(failure.find("AlsoBroken.tmpl.json"), std::string::npos) << failure;
  // A faulted preload keeps what it managed to load, so a fault does not mean that the cache is
  // empty.
  EXPECT_TRUE(ResourceStation::Instance().HasPrefab("Game_Good"));
  EXPECT_FALSE(ResourceStation::Instance().HasPrefab("Game_Broken"));
}

TEST(AtlasStation, ASpriteByNameFromTheBundlesAtlasAndNullForAMissingName) {
  StationFixture s;
  // The sprite's file is given relative to the atlas's own folder.
  s.dir.Write("SpriteAtlas/PropsAtlas.atlas.json",
              R"({"sprites": [{"name": "Seed", "file": "Seed.svg"}]})");
  s.dir.Write("SpriteAtlas/Seed.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
              R"(<rect width="40" height="20" fill="#c08040"/></svg>)");

  auto seed = AtlasStation::GetSprite(eBundle::PropsAtlas, "Seed");
  RunUntilDone(s.f, seed);
  ASSERT_FALSE(seed.IsFaulted()) << testing_support::FailureOf(seed);
  ASSERT_NE(seed.Result(), nullptr);
  EXPECT_EQ(seed.Result()->name, "Seed");
  // Bundle and atlas file share a name here, hence the doubled key.
  EXPECT_TRUE(ResourceStation::Instance().HasAsset("PropsAtlas_PropsAtlas"));

  // The atlas is cached now: the answer comes at once, and a name it lacks is null.
  auto missing = AtlasStation::GetSprite(eBundle::PropsAtlas, "Sunflower");
  ASSERT_TRUE(missing.IsDone());
  // A missing sprite is a normal result with a warning, unlike a missing atlas file, which faults
  // the task.
  EXPECT_EQ(missing.Result(), nullptr);
  EXPECT_TRUE(s.f.log.Contains(LogLevel::Warning,
                               "SpriteAtlas/PropsAtlas.atlas.json has no sprite Sunflower"));

  // Another bundle's atlas is its own file: absent here, so its load fails.
  auto other = AtlasStation::GetSprite(eBundle::PhotoAtlas, "Seed");
  RunUntilDone(s.f, other);
  // Seed is in the cached props atlas, so the fault also shows that a lookup does not fall back to
  // another bundle.
  EXPECT_TRUE(other.IsFaulted());
}
