#include "game/core/PreLoadSystem.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "game/presentation/ResourceStation.h"

namespace game {
namespace {

bool& PreloadedFlag() {
  static bool preloaded = false;
  return preloaded;
}

// Waits for one bundle's preload, logging instead of throwing: one broken file must not keep the
// rest of the game from starting.
engine::Task<void> Logged(engine::Task<void> load, eBundle bundle) {
  try {
    co_await load;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("preload of ") + std::string(BundleName(bundle)) + ": " +
                       e.what());
  }
}

}  // namespace

bool PreLoadSystem::Preloaded() {
  return PreloadedFlag();
}

void PreLoadSystem::Preload() {
  routine_.Dispose();
  routine_ = PreloadAll().Detach();
}

engine::Task<void> PreLoadSystem::PreloadAll() {
  // Each test game starts from a fresh program state.
  engine::InstanceRegistry::Register(&PreloadedFlag(), [] { PreloadedFlag() = false; });

  // An empty preload (a missing or unreadable asset folder) is tried again, with a pause so
  // that the log is not flooded while it keeps failing.
  while (true) {
    co_await LoadEveryBundle();
    if (Check()) co_return;
    co_await engine::WaitRealSeconds(kRetryDelay);
  }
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
  for (eBundle b : {eBundle::HamsterSpriteAtlas, eBundle::BackgroundIconAtlas, eBundle::PropsAtlas,
                    eBundle::PhotoAtlas})
    loads.push_back(Logged(R::asyncPreLoadAllAsset<engine::SpriteAtlas>(b), b));
  for (auto& t : loads) co_await t;
}

bool PreLoadSystem::Check() {
  if (!ResourceStation::Check()) return false;
  PreloadedFlag() = true;
  return true;
}

void PreLoadSystem::OnDestroy() {
  routine_.Dispose();
}

}  // namespace game
