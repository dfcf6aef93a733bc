#include "game/startup/PreLoadSystem.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/ImageLoader.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "game/assets/ResourceStation.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/LocalizationTable.h"
#include "game/tables/ShopTable.h"
#include "game/tables/SmallTables.h"

namespace game {
namespace {

bool& PreloadedFlag() {
  static bool preloaded = false;
  return preloaded;
}

// Waits for one bundle's preload, logging instead of throwing: one broken file must not keep the
// rest of the game from starting.
engine::Task<void> Logged(engine::Task<void> load, std::string what) {
  try {
    co_await load;
  } catch (const engine::TaskCancelled&) {
    throw;  // the game is closing during the preload: nothing went wrong
  } catch (const std::exception& e) {
    engine::Log::Error("preload of " + what + ": " + e.what());
  }
}

engine::Task<void> Logged(engine::Task<void> load, eBundle bundle) {
  return Logged(std::move(load), std::string(BundleName(bundle)));
}

// The pictures the templates name: rasterised now, so that nothing pops in when the game shows.
constexpr const char* kArtFolder = "Art";

// The atlas bundles share one folder: each preloads the atlas named after it, not the folder.
engine::Task<void> PreloadAtlas(eBundle bundle) {
  auto load = ResourceStation::LoadAsset<engine::SpriteAtlas>(
      bundle, std::string(BundleName(bundle)), sFileExtension::SrpiteAtlas);
  co_await load;
}

}  // namespace

bool PreLoadSystem::Preloaded() {
  return PreloadedFlag();
}

void PreLoadSystem::Preload() {
  routine_.Dispose();
  routine_ = StartRoutine(PreloadAll());
}

engine::Task<void> PreLoadSystem::PreloadAll() {
  // Each test game starts from a fresh program state.
  engine::InstanceRegistry::Register(&PreloadedFlag(), [] { PreloadedFlag() = false; });

  // An empty preload (a missing or unreadable asset folder) is tried again, with a pause so
  // that the log is not flooded while it keeps failing.
  while (true) {
    co_await LoadEveryBundle();
    if (Check()) {
      // A table the game cannot read would fail it later in the middle of play: it keeps the
      // loading screen up instead, named in the log.
      auto tables = BuildTables();
      if (co_await tables) {
        PreloadedFlag() = true;
        co_return;
      }
    }
    co_await engine::WaitRealSeconds(kRetryDelay);
  }
}

namespace {
template <class T>
engine::Task<bool> TryTable() {
  try {
    auto load = ResourceStation::LoadJson<T>();
    co_await load;
    co_return true;
  } catch (const engine::TaskCancelled&) {
    throw;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("table ") + T::Name + " cannot be used: " + e.what());
    co_return false;
  }
}
}  // namespace

engine::Task<bool> PreLoadSystem::BuildTables() {
  // Each is tried, so that every broken one is named at once.
  bool ok = true;
  for (auto t : {TryTable<HamsterTable>(), TryTable<ShopTable>(), TryTable<ValueTable>(),
                 TryTable<CloneTable>(), TryTable<ExpTable>(), TryTable<LevelColorTable>(),
                 TryTable<LocalizationTable>()})
    ok = (co_await t) && ok;
  co_return ok;
}

engine::Task<void> PreLoadSystem::LoadEveryBundle() {
  using R = ResourceStation;
  std::vector<engine::Task<void>> loads;
  for (eBundle b :
       {eBundle::Tutorial, eBundle::Game, eBundle::UI, eBundle::Element, eBundle::Particle,
        eBundle::Background, eBundle::BoxAnimate, eBundle::Hamster, eBundle::HamsterRun})
    loads.push_back(Logged(R::asyncPreLoadAllPrefab(b), b));
  loads.push_back(Logged(R::asyncPreLoadAllAsset<std::string>(eBundle::Table), eBundle::Table));
  loads.push_back(Logged(R::asyncPreLoadAllAsset<nlohmann::ordered_json>(eBundle::ScriptableObject),
                         eBundle::ScriptableObject));
  loads.push_back(Logged(R::asyncPreLoadAllAsset<engine::MusicClip>(eBundle::BGM), eBundle::BGM));
  loads.push_back(
      Logged(R::asyncPreLoadAllAsset<engine::EffectClip>(eBundle::Sound), eBundle::Sound));
  // No Font or TMFont bundle: texts draw with the system fonts the font map names
  // (assets/Fonts/Default.fonts.json), resolved when the engine starts.
  // Not the photos: the album shows them, and AtlasStation loads them when it first asks. Kept
  // ready from the start they would cost more memory than the rest of the art together.
  for (eBundle b : {eBundle::HamsterSpriteAtlas, eBundle::BackgroundIconAtlas, eBundle::PropsAtlas})
    loads.push_back(Logged(PreloadAtlas(b), b));
  loads.push_back(Logged(engine::PreloadSprites(engine::Engine::Current().Assets(), kArtFolder),
                         std::string(kArtFolder)));
  for (auto& t : loads) co_await t;
}

bool PreLoadSystem::Check() {
  if (ResourceStation::Check()) return true;
  engine::Log::Error("nothing to start on in the asset folder " +
                     engine::Engine::Current().Assets().Root().string() +
                     ": it needs its templates (Prefab/, Animate/) and tables (Table/)");
  return false;
}

}  // namespace game
