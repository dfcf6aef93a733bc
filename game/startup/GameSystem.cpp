#include "game/startup/GameSystem.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/board/PlaceGroup.h"
#include "game/boxes/HamsterCloner.h"
#include "game/core/Common.h"
#include "game/core/UpdateSystem.h"
#include "game/guide/TutorialGuide.h"
#include "game/hud/CanvasMain.h"
#include "game/levelup/LevelUpSystem.h"
#include "game/presentation/BackgroundSystem.h"
#include "game/presentation/DpiSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/services/AdsSystem.h"
#include "game/services/HouseAdvert.h"
#include "game/services/MobileNotification.h"
#include "game/startup/PreLoadSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UIStation.h"

namespace game {

GameSystem::GameSystem() {
  DpiSystem::Instance().Register(this);
  speedUpSystem_->RegisterCD(this);
}

GameSystem::~GameSystem() {
  if (DpiSystem::HasInstance()) DpiSystem::Instance().UnRegister(this);
}

void GameSystem::UpdateDPI(const DpiValue& value) {
  CameraMain().SetHalfHeight(value.CameraSize);
}

void GameSystem::OnCD(bool isCD, eCoolDownType type) {
  if (type != eCoolDownType::SpeedUpSystem) return;
  MusicSystem::Instance().PlayBGM(isCD ? BGMName::SpeedUp : BGMName::Common, true);
}

BackgroundSystem* GameSystem::Background() const {
  // The one in the game scene's world, next to GameSystem.
  return BackgroundSystem::FindInScenes();
}

int GameSystem::NowStage() const {
  return engine::Engine::Current().Scenes().Active().BuildIndex();
}

engine::Camera& GameSystem::CameraMain() const {
  return engine::Engine::Current().MainCamera();
}

bool GameSystem::IsActive() const {
  return GetNode().ActiveSelf();
}

void GameSystem::OnEnable() {
  appEvents_ =
      engine::Engine::Current().AppEvents().Connect([this](engine::AppEvent e) { OnAppEvent(e); });
  if (sequenceRunning_ || started_) return;
  sequenceRunning_ = true;
  StartRoutine(StartSequence());
}

void GameSystem::OnDisable() {
  appEvents_.Dispose();
}

void GameSystem::OnDestroy() {
  if (UpdateSystem::HasInstance()) UpdateSystem::Instance().RemoveFormList(this);
}

engine::Task<void> GameSystem::StartSequence() {
  while (!PreLoadSystem::Preloaded()) co_await engine::NextFrame();
  DpiSystem::Init();
  co_await engine::NextFrame();

  UpdateSystem::Instance().AddToList(this);
  co_await engine::NextFrame();

  engine::Log::Info("AdsSystem.Instance.Initialize()");
  AdsSystem::Instance().Initialize();
  Init();
  co_await engine::NextFrame();

  // The tutorial's hand, then the guided step the record stopped at and the hints. A step whose
  // board the record lacks is given what it needs once the board stands.
  auto guide = guide_->Init();
  co_await guide;
  auto board = PlaceGroup::Instance().WaitInitialized();
  co_await board;
  auto supply = guide_->SupplyCurrentStep();
  co_await supply;
  TutorialSystem::Instance().ActiveTipTask();
  TutorialSystem::Instance().ActivePollingTask();
  co_await engine::NextFrame();

  offlineSystem_->Init();  // pays and announces the time away
  sequenceRunning_ = false;
  started_ = true;
  NotifyEnd();
}

void GameSystem::Init() {
  // Each service joins here in this order as it is built:
  ValueSystem::Instance().Init();
  guide_ = &GetNode().AddChild("TutorialGuide").AddComponent<TutorialGuide>();
  LevelUpSystem::Instance();  // lines up the level-up popup from the first level gained
  HamsterCloner::Instance().Init();
  if (BackgroundSystem* background = Background()) background->RefreshDeco();
  CanvasMain* hud = CanvasMain::Find();
  // Places, hamsters, boxes and runners restored; the lesson's hamsters glide in from the
  // quick-buy button again, as when they were bought.
  std::optional<engine::Vec2> lessonFrom;
  if (hud && hud->Bottom) lessonFrom = hud->Bottom->BuyButtonPos();
  PlaceGroup::Instance().Init(lessonFrom);
  speedUpSystem_->Init();
  profit5XSystem_->Init();
  if (hud) {
    hud->ActiveButtons();
    if (hud->Bottom) hud->Bottom->Init();
  }
  MusicSystem::Instance().SetBGMVolumeDown(true);  // music at half its default volume
}

void GameSystem::UpdateDo() {
  autoSave_.Tick([this] { StampRecord(); });
  if (engine::Engine::Current().Info().development) DevelopmentKeys();
  // An advert on screen takes the back key itself.
  if (!engine::Engine::Current().GetInput().BackKeyDown() || HouseAdvert::AnyOnScreen()) return;
  StartRoutine(EscapeDo());
}

engine::Task<void> GameSystem::EscapeDo() {
  // The open popup shown last takes the key.
  if (UIStation* station = UIStation::Find(); station && station->EscapeDo()) co_return;
  // None did: the quit popup, loaded on first use.
  if (UIStation* station = UIStation::Find()) {
    auto open = station->Open(eUI::Quit);
    co_await open;
  }
}

void GameSystem::DevelopmentKeys() {
  const engine::Input& input = engine::Engine::Current().GetInput();
  // S: the speed boost at once, as if an advert had been watched. A and P: ask for the speed or
  // the profit boost the players' way, through a rewarded advert.
  if (input.KeyDown('s')) speedUpSystem_->AdsCDCallBack();
  if (input.KeyDown('a')) speedUpSystem_->DoCD();
  if (input.KeyDown('p')) profit5XSystem_->DoCD();
}

void GameSystem::OnAppEvent(engine::AppEvent e) {
  switch (e) {
    case engine::AppEvent::Pause:
      SaveData();
      MobileNotification::DoNotification();
      break;
    case engine::AppEvent::Resume:
      offlineSystem_->MathOffline();  // the time away, before the boosts look at the clock
      speedUpSystem_->UpdateCD();
      profit5XSystem_->UpdateCD();
      break;
    case engine::AppEvent::FocusGained:
      speedUpSystem_->UpdateCD();
      profit5XSystem_->UpdateCD();
      MobileNotification::CancelPush();
      break;
    case engine::AppEvent::QuitRequested:
      SaveData();
      MobileNotification::DoNotification();
      break;
    case engine::AppEvent::FocusLost:
    case engine::AppEvent::Back:  // read by UpdateDo, in the frame it went down
      break;
  }
}

void GameSystem::StampRecord() {
  // In this order, as each part is built:
  PlaceGroup::Instance().SetAllPlaces();
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  data.SetCloseAppTime(Common::Now());
  data.SetLeaveStageTime(Common::Now());
  data.SetAppVersion(engine::Engine::Current().Info().version);
}

void GameSystem::SaveData() {
  StampRecord();
  PlayerDataSystem::Instance().Save();
}

}  // namespace game
