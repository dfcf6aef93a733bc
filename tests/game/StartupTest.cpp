// The game's start as a player meets it: the loading screen, the preload, then the game scene
// brought up one step per frame, through the real app and assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/ui/UiImage.h"
#include "game/assets/ResourceStation.h"
#include "game/core/UpdateSystem.h"
#include "game/startup/GameSystem.h"
#include "game/startup/PreLoadSystem.h"
#include "game/startup/SceneLoaderAsync.h"
#include "game/track/TrailColors.h"
#include "support/Harness.h"
#include "support/TempDir.h"

using namespace game;
using engine::LogLevel;
using testing_support::Harness;
using testing_support::HarnessOptions;
namespace fs = std::filesystem;

namespace {

SceneLoaderAsync* Loader(Harness& h) {
  engine::Node* n = h.Engine().Scenes().Find("Loading");
  return n ? n->GetComponent<SceneLoaderAsync>() : nullptr;
}

bool GameStarted(Harness& h) {
  return h.Engine().Scenes().Active().BuildIndex() == kGameScene && GameSystem::HasInstance() &&
         GameSystem::Instance().Started();
}

bool Ticked(const GameSystem& g) {
  return UpdateSystem::HasInstance() && UpdateSystem::Instance().Contains(&g);
}

// The frame at which each start-up milestone was first seen.
struct Milestones {
  std::optional<int> playerData, gameScene, preloaded, ticked, ads, started;
};

}  // namespace

TEST(Startup, LoadingScreenThenGameSceneOneStepPerFrame) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_NE(Loader(h), nullptr);
  EXPECT_TRUE(Loader(h)->GetNode().ActiveInHierarchy());

  Milestones m;
  int frame = 0;
  auto note = [&](std::optional<int>& slot, bool now) {
    if (now && !slot) slot = frame;
  };
  ASSERT_TRUE(h.RunUntil([&] {
    ++frame;
    note(m.playerData, h.Log().Contains(LogLevel::Info, "PlayerDataSystem.Instance.Init()"));
    note(m.gameScene, h.Engine().Scenes().Active().BuildIndex() == kGameScene);
    note(m.preloaded, PreLoadSystem::Preloaded());
    note(m.ticked, GameSystem::HasInstance() && Ticked(GameSystem::Instance()));
    note(m.ads, h.Log().Contains(LogLevel::Info, "AdsSystem.Instance.Initialize()"));
    note(m.started, GameStarted(h));
    return m.started.has_value();
  })) << "the game never finished starting";

  ASSERT_TRUE(m.playerData && m.gameScene && m.preloaded && m.ticked && m.ads);
  EXPECT_LT(*m.playerData, *m.gameScene);
  EXPECT_LE(*m.preloaded, *m.ticked);
  // The game scene's steps, each in a frame of its own: join the dispatcher, then the services
  // and the ad service, then (later) the start-up observers.
  EXPECT_LT(*m.ticked, *m.ads);
  EXPECT_LT(*m.ads, *m.started);

  // The loader heard the end of start-up and took the loading screen away. The progress began
  // at 0.05 and gained 0.1 for the frame the scene load took, plus 0.01 for each frame spent
  // waiting on the preload; each step image whose share it reached is white, the rest untouched.
  SceneLoaderAsync* loader = Loader(h);
  ASSERT_NE(loader, nullptr) << "the loading screen must survive into the game scene";
  EXPECT_FALSE(loader->GetNode().ActiveSelf());
  EXPECT_TRUE(GameSystem::Instance().IsRegistered(loader));
  const float p = loader->Progress();
  EXPECT_GE(p, 0.15f - 1e-6f);
  ASSERT_EQ(loader->ImagesSteps.size(), 10u);
  for (int k = 1; k <= 10; ++k) {
    const bool reached = p >= float(k) / 10.f;
    EXPECT_EQ(loader->ImagesSteps[std::size_t(k - 1)]->GetColor() == engine::Color{}, reached)
        << "step " << k << " at progress " << p;
  }

  // The preload filled the caches with the game's templates and tables by their own names.
  EXPECT_TRUE(ResourceStation::Instance().HasPrefab("Game_Meadow"));
  EXPECT_TRUE(ResourceStation::Instance().HasAsset("Table_HamsterTable"));
  EXPECT_EQ(h.Log().Count(LogLevel::Error, ""), 0);
}

TEST(Startup, AnEmptyPreloadKeepsTheLoadingScreenUpAndIsTriedAgain) {
  // An asset folder without any templates: the preload comes back with nothing to start on.
  // Templates live in the Prefab and Animate bundles' folders.
  const auto holdsTemplates = [](const fs::path& p) {
    return p.filename() == "Prefab" || p.filename() == "Animate";
  };
  testing_support::TempDir root;
  for (const auto& entry : fs::directory_iterator(HL_SOURCE_ASSETS))
    if (!holdsTemplates(entry.path()))
      fs::copy(entry.path(), root.path / entry.path().filename(), fs::copy_options::recursive);

  HarnessOptions o;
  o.assetRoot = root.path;
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil([&] { return h.Log().Count(LogLevel::Error, "assets.Count = ") > 0; }));
  // The one table built is the loading screen's texts.
  EXPECT_EQ(h.Log().Count(LogLevel::Error, "prefabs.Count = 0,  @tables.Count = 1"), 1);

  // The game scene is loaded, but its world could not be built without its templates: it waits
  // for the preload, and the progress creeps on by 0.01 a frame.
  h.RunFrames(5);
  ASSERT_EQ(h.Engine().Scenes().Active().BuildIndex(), kGameScene);
  EXPECT_EQ(h.Log().Count(LogLevel::Error, "it is built again after the preload"), 1);
  EXPECT_FALSE(GameSystem::HasInstance());
  const float before = Loader(h)->Progress();
  h.RunFrames(10);
  EXPECT_NEAR(Loader(h)->Progress() - before, 0.1f, 1e-4f);
  EXPECT_FALSE(h.Log().Contains(LogLevel::Info, "AdsSystem.Instance.Initialize()"));
  EXPECT_TRUE(Loader(h)->GetNode().ActiveSelf());

  // Once the templates are there, the next attempt succeeds; the game scene is built again, now
  // with its world, and the game starts.
  for (const auto& entry : fs::directory_iterator(HL_SOURCE_ASSETS))
    if (holdsTemplates(entry.path()))
      fs::copy(entry.path(), root.path / entry.path().filename(), fs::copy_options::recursive);
  ASSERT_TRUE(h.RunUntil([&] { return GameStarted(h); }));
  EXPECT_TRUE(PreLoadSystem::Preloaded());
  EXPECT_NE(h.Engine().Scenes().Find("Game/Meadow"), nullptr);
  EXPECT_FALSE(Loader(h)->GetNode().ActiveSelf());
  EXPECT_EQ(h.Log().Count(LogLevel::Error, "the game cannot start"), 0);
  // Retries wait a second between them rather than flooding the log every frame.
  EXPECT_LE(h.Log().Count(LogLevel::Error, "assets.Count = "), 3);
}

TEST(Startup, ClosingTheGameDuringThePreloadIsNotAnError) {
  engine::LogCapture log;  // outlives the game, whose shutdown cancels the unfinished loads
  {
    Harness h;
    ASSERT_TRUE(h.Booted()) << h.BootError();
    // Closed in the frame the preload starts in: its loads come back in later frames, however
    // fast the frames and the workers are.
    auto* preload = Loader(h)->GetNode().GetComponent<PreLoadSystem>();
    ASSERT_NE(preload, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return preload->Running(); }, 60));
    ASSERT_FALSE(PreLoadSystem::Preloaded()) << "the preload must still be running for this test";
  }
  for (const auto& r : log.Records()) EXPECT_NE(r.level, LogLevel::Error) << r.message;
}

TEST(Startup, TrailColoursAreHandedOutOnceEachThenBlack) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil([&] { return GameStarted(h); }));
  TrailColors& g = TrailColors::Instance();
  const std::vector<std::string> all = g.ListTrailColor;
  ASSERT_EQ(all.size(), 10u);  // one for each runner a full track holds

  std::vector<std::string> taken;
  for (int i = 0; i < 10; ++i) taken.push_back(g.GetTrailColor());
  EXPECT_TRUE(std::is_permutation(taken.begin(), taken.end(), all.begin()));
  EXPECT_EQ(g.GetTrailColor(), "000000");
  EXPECT_EQ(g.GetTrailColor(), "000000");

  g.PutTrailColor("70bdfe");
  EXPECT_EQ(g.GetTrailColor(), "70bdfe");  // a single free colour is the one handed out
}

TEST(Startup, StartUpObserversAreToldOnceInTheirOrder) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil([&] { return GameStarted(h); }));
  struct Recorder : IInitialObserver {
    std::vector<int>* calls;
    int id;
    Recorder(std::vector<int>* c, int i) : calls(c), id(i) {}
    void OnInitialEnd() override { calls->push_back(id); }
  };
  std::vector<int> calls;
  Recorder a(&calls, 1), b(&calls, 2);
  GameSystem& g = GameSystem::Instance();
  g.Register(&b);
  g.Register(&a);
  g.Register(&b);
  g.NotifyEnd();
  // The loader registered first: it hides again (already hidden), then b, then a.
  EXPECT_EQ(calls, (std::vector<int>{2, 1}));
}

TEST(Startup, StepImagesFillByShareAndNeverEmptyAgain) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  SceneLoaderAsync* loader = Loader(h);
  ASSERT_NE(loader, nullptr);
  ASSERT_EQ(loader->ImagesSteps.size(), 10u);
  auto white = [&] {
    int n = 0;
    for (engine::UiImage* step : loader->ImagesSteps) n += step->GetColor() == engine::Color{};
    return n;
  };
  const struct {
    float p;
    int white;
  } cases[] = {{0.05f, 0}, {0.1f, 1}, {0.29f, 2}, {0.1f, 2}, {1.0f, 10}, {1.7f, 10}};
  for (const auto& c : cases) {
    loader->ShowProgress(c.p);
    EXPECT_EQ(white(), c.white) << "at " << c.p;
  }
}

TEST(Startup, ABrokenTableIsNamedAndTheGameDoesNotStartOnIt) {
  testing_support::TempDir root;
  fs::copy(HL_SOURCE_ASSETS, root.path, fs::copy_options::recursive);
  root.Write("Table/ShopTable.json", R"({"Hamster1_1": {"Stage": "one"}})");

  HarnessOptions o;
  o.assetRoot = root.path;
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil([&] { return h.Log().Count(LogLevel::Error, "table ShopTable") > 0; }));
  h.RunSeconds(2.5);
  EXPECT_FALSE(PreLoadSystem::Preloaded());
  EXPECT_FALSE(h.Log().Contains(LogLevel::Info, "AdsSystem.Instance.Initialize()"));
  EXPECT_TRUE(Loader(h)->GetNode().ActiveSelf());
  // Named on every attempt, a second apart; the other tables are fine.
  EXPECT_GE(h.Log().Count(LogLevel::Error, "table ShopTable cannot be used"), 2);
  EXPECT_EQ(h.Log().Count(LogLevel::Error, "table HamsterTable"), 0);
}

TEST(Startup, ABrokenGameSceneKeepsTheLoadingScreenUp) {
  testing_support::TempDir root;
  fs::copy(HL_SOURCE_ASSETS, root.path, fs::copy_options::recursive);
  root.Write("Scene/Game.tmpl.json", R"({"name": "Game", "components": [{"type": "Nope"}]})");

  HarnessOptions o;
  o.assetRoot = root.path;
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil([&] { return PreLoadSystem::Preloaded(); }));
  h.RunFrames(10);
  EXPECT_EQ(h.Log().Count(LogLevel::Error, "it is built again after the preload"), 1);
  EXPECT_EQ(h.Log().Count(LogLevel::Error, "the game cannot start"), 1);
  EXPECT_FALSE(GameSystem::HasInstance());
  EXPECT_FALSE(h.Log().Contains(LogLevel::Info, "AdsSystem.Instance.Initialize()"));
  EXPECT_TRUE(Loader(h)->GetNode().ActiveSelf());
}
