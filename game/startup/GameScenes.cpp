#include "game/startup/GameScenes.h"

#include "engine/Engine.h"
#include "engine/assets/ImageLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Sorting.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/TemplateLoader.h"
#include "game/album/AlbumComponents.h"
#include "game/assets/ResourceStation.h"
#include "game/board/BoardComponents.h"
#include "game/bonus/BonusComponents.h"
#include "game/boosts/BoostComponents.h"
#include "game/boxes/Box.h"
#include "game/boxes/HamsterCloner.h"
#include "game/discovery/PopupNewHamster.h"
#include "game/hud/HudComponents.h"
#include "game/levelup/PopupLevelUp.h"
#include "game/offline/OfflineComponents.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/presentation/BackgroundSystem.h"
#include "game/quickbuy/QuickBuyComponents.h"
#include "game/services/HouseAdvert.h"
#include "game/settings/SettingsComponents.h"
#include "game/share/PopupShare.h"
#include "game/shop/ShopComponents.h"
#include "game/startup/GameSystem.h"
#include "game/startup/PreLoadSystem.h"
#include "game/startup/SceneLoaderAsync.h"
#include "game/tables/LocalizationTable.h"
#include "game/tables/TextLocalization.h"
#include "game/track/HamsterRun.h"
#include "game/ui/PopupComponents.h"

namespace game {
namespace {

constexpr const char* kLoadingTemplate = "Scene/Loading.tmpl.json";
constexpr const char* kGameTemplate = "Scene/Game.tmpl.json";

void BuildFromTemplate(engine::Scene& scene, const char* address) {
  try {
    engine::Instantiate(*engine::LoadTemplateNow(engine::Engine::Current().Assets(), address),
                        scene);
  } catch (const std::exception& e) {
    // A broken scene template leaves the scene empty, with the reason in the log.
    engine::Log::Error(e.what());
  }
}

}  // namespace

void RegisterGameComponents() {
  using engine::ComponentRegistry;
  using engine::Node;
  using engine::SettingsReader;
  ComponentRegistry::Register("PreLoadSystem",
                              [](Node& n, SettingsReader&) { n.AddComponent<PreLoadSystem>(); });
  ComponentRegistry::Register("SceneLoaderAsync", [](Node& n, SettingsReader& s) {
    n.AddComponent<SceneLoaderAsync>().stepsPath = engine::ChildPath(n, s, "steps", "Steps");
  });
  ComponentRegistry::Register("BackgroundSystem", [](Node& n, SettingsReader& s) {
    BackgroundSystem::Paths paths;
    for (auto [field, path] : {std::pair{"basicStart", &paths.basicStart},
                               {"basicGoal", &paths.basicGoal},
                               {"decoRoot", &paths.decoRoot},
                               {"startSprite", &paths.startSprite},
                               {"goal", &paths.goal}})
      *path = engine::ChildPath(n, s, field, *path);
    n.AddComponent<BackgroundSystem>(std::move(paths));
  });
  ComponentRegistry::Register("GameSystem",
                              [](Node& n, SettingsReader&) { n.AddComponent<GameSystem>(); });
  RegisterLocalizationComponents();
  RegisterBoardComponents();
  RegisterTrackComponents();
  RegisterBoxComponents();
  RegisterClonerComponents();
  RegisterBonusComponents();
  RegisterPopupComponents();
  RegisterBoostComponents();
  RegisterQuickBuyComponents();
  RegisterLevelUpComponents();
  RegisterDiscoveryComponents();
  RegisterOfflineComponents();
  RegisterShopComponents();
  RegisterShareComponents();
  RegisterSettingsComponents();
  RegisterAlbumComponents();
  RegisterHudComponents();
  RegisterHouseAdvertComponent();
}

void RegisterGameScenes(engine::Engine& engine) {
  // Back to front. The board's places and hamsters sit above the track; a dragged hamster and
  // the effects above everything in the world; hamsters shown on a popup above that.
  engine::SortingLayers::SetOrder({"Background", "Deco", "Track", "Runner", "Board", "Hamster",
                                   "DragHamster", "Effect", "Popup"});
  RegisterGameComponents();
  engine.Scenes().Register(kLoadingScene, "Loading",
                           [](engine::Scene& s) { BuildFromTemplate(s, kLoadingTemplate); });
  engine.Scenes().Register(kGameScene, "Game",
                           [](engine::Scene& s) { BuildFromTemplate(s, kGameTemplate); });
}

engine::Task<void> PreloadLoadingScreen(engine::Engine& engine) {
  // The loading screen's texts fill in its first frame, in the device's language: the language
  // is chosen before the localisation table is built, which fixes it for the run. (The loader
  // chooses it again at its third step, as every start does, to the same result.)
  PlayerPrefsSystem::SwitchLanguage();
  auto texts = ResourceStation::LoadJson<LocalizationTable>();
  auto art = engine::PreloadSprites(engine.Assets(), "Art/Loading");
  co_await art;
  co_await texts;
}

}  // namespace game
