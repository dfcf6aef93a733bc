#include "game/startup/SceneLoaderAsync.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Node.h"
#include "engine/templates/FindComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/assets/ResourceStation.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/presentation/DpiSystem.h"
#include "game/services/MobileNotification.h"
#include "game/services/NetworkMonitor.h"
#include "game/startup/GameSystem.h"
#include "game/startup/PlatformServices.h"
#include "game/startup/PreLoadSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveSlots.h"
#include "game/tables/TextLocalization.h"
#include "game/tutorial/TutorialSystem.h"

namespace game {

namespace {
constexpr int kFrameRate = 60;
constexpr const char* kSaveNotice = "SaveNotice";
constexpr const char* kSaveNoticeButton = "SaveNotice/Button";
constexpr const char* kSaveNoticeMessage = "SaveNotice/Message";
constexpr const char* kHint = "Hint";

bool HasGameSystem(engine::Scene& scene) {
  bool found = false;
  scene.Visit([&](engine::Node& n) { found = found || n.GetComponent<GameSystem>() != nullptr; });
  return found;
}
}  // namespace

void SceneLoaderAsync::Awake() {
  preLoadSystem = GetNode().GetComponent<PreLoadSystem>();
  canvas_ = GetNode().GetComponent<engine::Canvas>();
}

void SceneLoaderAsync::OnEnable() {
  if (started_) return;
  started_ = true;
  GetNode().SetDontDestroyOnLoad();  // the loading screen covers the game scene's start
  if (engine::Node* steps = GetNode().Find(stepsPath))
    for (const auto& child : steps->Children())
      if (auto* image = child->GetComponent<engine::UiImage>()) ImagesSteps.push_back(image);
  StartRoutine(StartSequence());
}

void SceneLoaderAsync::OnDestroy() {
  sceneEvents_.Clear();
}

engine::Task<void> SceneLoaderAsync::StartSequence() {
  engine::Engine& e = engine::Engine::Current();
  e.SetTargetFrameRate(kFrameRate);
  ConnectPlatformServices();
  NetworkMonitor::Instance().Initialize();
  DpiSystem::SetDPI();
  // The world's art is rasterised for the camera it is seen through: the profile's camera is set
  // now, before the preload starts, so the pictures come at the size they are drawn.
  e.MainCamera().SetHalfHeight(DpiSystem::NowDpiValue().CameraSize);
  co_await engine::NextFrame();

  if (canvas_) {  // laid out for the chosen profile's reference resolution
    engine::CanvasScaler scaler = canvas_->Scaler();
    scaler.SetReference(DpiSystem::NowDpiValue().Resolutions, scaler.Match());
    canvas_->SetOwnScaler(scaler);
  }
  co_await engine::NextFrame();

  engine::Log::Info("PlayerDataSystem.Instance.Init()");
  PlayerDataSystem::Instance().Init();
  TutorialSystem::Instance().Initialize(PlayerDataSystem::Instance().Data());
  PlayerPrefsSystem::SwitchLanguage();
  ResourceStation::Instance();
  co_await engine::NextFrame();

  StartRoutine(MobileNotification::Init());
  co_await engine::NextFrame();

  auto& scenes = e.Scenes();
  sceneEvents_.Add(scenes.SceneLoaded().Connect([this](engine::Scene& s) { OnSceneLoaded(s); }));
  sceneEvents_.Add(
      scenes.SceneUnloaded().Connect([this](engine::Scene& s) { OnSceneUnloaded(s); }));
  sceneEvents_.Add(scenes.ActiveSceneChanged().Connect(
      [this](const std::string& old, engine::Scene& s) { OnActiveSceneChanged(old, s); }));
  co_await engine::NextFrame();

  // Its own routine, not a child: it goes on after this sequence has ended.
  StartRoutine(SceneLoadSequence());
  if (preLoadSystem)
    preLoadSystem->Preload();
  else
    engine::Log::Error("the loading screen has no PreLoadSystem: the game cannot start");
}

engine::Task<void> SceneLoaderAsync::SceneLoadSequence() {
  auto& scenes = engine::Engine::Current().Scenes();
  float p = 0.05f;
  ShowProgress(p);
  for (bool again = false;; again = true) {
    auto load = scenes.LoadSceneAsync(kGameScene);
    while (!load.IsDone()) {
      co_await engine::NextFrame();
      p += 0.1f;
      ShowProgress(p);
    }
    co_await load;  // a failed load ends the sequence here, logged by its routine
    // A scene whose template could not be built has no GameSystem (the reason is logged above).
    // Built before the assets were there (a missing asset folder, say), it is built again once
    // the preload has found them; still broken then, the loading screen stays rather than
    // opening on an empty world.
    const bool built = HasGameSystem(scenes.Active());
    if (built) {
      GameSystem::Instance().Register(this);
    } else if (again) {
      engine::Log::Error("the game scene has no GameSystem: the game cannot start");
      co_return;
    } else {
      engine::Log::Error("the game scene has no GameSystem: it is built again after the preload");
    }
    while (!PreLoadSystem::Preloaded()) {
      p += 0.01f;
      ShowProgress(p);
      co_await engine::NextFrame();
    }
    if (built) co_return;
  }
}

void SceneLoaderAsync::ShowProgress(float p) {
  progress_ = p;
  const int n = int(ImagesSteps.size());
  for (int k = 1; k <= n; ++k) {
    const float threshold = float(k) / float(n);
    if (p < threshold) continue;
    ImagesSteps[std::size_t(k - 1)]->SetColor(engine::Color{});  // white
    TempPercentage = threshold;
  }
}

void SceneLoaderAsync::OnInitialEnd() {
  // A save that could not be read is not passed over in silence: the loading screen stays with
  // the notice until the player has seen it.
  engine::Engine& e = engine::Engine::Current();
  const engine::PrefsStore& prefs = e.Prefs();
  const auto& salvaged = prefs.SalvagedKeys();
  const bool slotsSalvaged =
      std::find(salvaged.begin(), salvaged.end(), RootMaster::SaveKey1) != salvaged.end() ||
      std::find(salvaged.begin(), salvaged.end(), RootMaster::SaveKey2) != salvaged.end();
  if (const auto& damage = PlayerDataSystem::Instance().Store().LoadDamage()) {
    if (ShowSaveNotice(damage->keptAll ? "Save_Damaged" : "Save_NotKept")) return;
  } else if (prefs.RecoveredFromDamage() && !slotsSalvaged && !e.Info().development) {
    // The whole store was unreadable and gave none of the save back.
    if (ShowSaveNotice("Save_StoreDamaged", {prefs.DamagedCopyPath().filename().string()})) return;
  }
  Hide();
}

bool SceneLoaderAsync::ShowSaveNotice(const std::string& textId,
                                      std::vector<std::string> arguments) {
  engine::Node* notice = GetNode().Find(kSaveNotice);
  auto* button = engine::FindComponent<engine::UiButton>(GetNode(), kSaveNoticeButton);
  if (!notice || !button) return false;
  // The message fills itself from its id when the notice is first shown.
  if (auto* message =
          engine::FindComponent<CanvasTextLocalization>(GetNode(), kSaveNoticeMessage)) {
    message->LocalizationID = textId;
    message->Arguments = std::move(arguments);
  }
  notice->SetActive(true);
  // Loading is over: every step filled, the hint gone.
  ShowProgress(1);
  if (engine::Node* hint = GetNode().Find(kHint)) hint->SetActive(false);
  noticeClick_ = button->OnClick().Connect([this] {
    noticeClick_.Dispose();
    Hide();
  });
  return true;
}

bool SceneLoaderAsync::IsShowingSaveNotice() const {
  const engine::Node* notice = GetNode().Find(kSaveNotice);
  return notice && GetNode().ActiveSelf() && notice->ActiveSelf();
}

void SceneLoaderAsync::Hide() {
  if (canvas_) canvas_->SetEnabled(false);
  GetNode().SetActive(false);
}

}  // namespace game
