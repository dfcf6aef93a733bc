#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Component.h"
#include "game/boosts/Profit5XSystem.h"
#include "game/boosts/SpeedUpSystem.h"
#include "game/core/SingletonMono.h"
#include "game/core/iUpdate.h"
#include "game/offline/OfflineSystem.h"
#include "game/presentation/DpiValue.h"
#include "game/state/AutoSave.h"

namespace engine {
class Camera;
}

namespace game {

class BackgroundSystem;
class TutorialGuide;

// The game scene's conductor: brings the game up one step per frame once the assets are
// preloaded, answers the back key, saves on pause and quit, and keeps the runners' trail colours.
// The board (PlaceGroup) and the sell area (SellGroup) are the scene's own objects, reached
// through their single instances; the drag lock IsDragHouse is DragLock's (game/ui).
//
// The main screen's controls (CanvasMain), the run group and HamsterCloner are the scene's own
// objects, reached through their single instances too.
// The two boosts are made with GameSystem and owned by it; it observes the screen profile and
// the speed boost (whose music it plays). The offline earnings (OfflineSystem) are made with it
// too, before its start sequence, and owned by it.
class GameSystem : public engine::Component, public SingletonMono<GameSystem>, public iUpdate {
 public:
  GameSystem();
  ~GameSystem() override;

  // Free trail colours ("rrggbb"), handed to runners as they join the track.

  // The decorations around the track (null in a scene without them).
  BackgroundSystem* Background() const;
  // Build index of the active scene.
  int NowStage() const;
  engine::Camera& CameraMain() const;

  // Start-up observers, told through their OnInitialEnd once the game scene is fully up; each
  // is added once.
  template <class O>
  void Register(O* observer) {
    iniObservers_.Connect(observer, &O::OnInitialEnd);
  }
  void NotifyEnd() { iniObservers_.Emit(); }
  bool IsRegistered(const void* observer) const { return iniObservers_.IsConnected(observer); }

  // Brings up the game's services, in their fixed order.
  void Init();
  void UpdateDo() override;
  bool IsEnable() const override { return Enabled(); }
  bool IsActive() const override;
  engine::Task<void> EscapeDo();
  // The screen profile: the main camera shows its CameraSize above and below the centre.
  void UpdateDPI(const DpiValue& value);
  // The speed boost switches the music between its own track and the normal one.
  void OnCD(bool isCD, eCoolDownType type);

  // The running game's boosts.
  static game::SpeedUpSystem& SpeedUpSystem() { return *Instance().speedUpSystem_; }
  static game::Profit5XSystem& Profit5XSystem() { return *Instance().profit5XSystem_; }
  static game::OfflineSystem& OfflineSystem() { return *Instance().offlineSystem_; }

  // Writes the whole record: every place, the close and leave times, the version.
  void SaveData();
  // Readies the record for a save: every place, the close and leave times, the version.
  void StampRecord();

  // The start sequence has finished (its last step told the start-up observers).
  bool Started() const { return started_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> StartSequence();
  void OnAppEvent(engine::AppEvent e);
  // The development keys of --dev (README).
  void DevelopmentKeys();

  std::unique_ptr<game::SpeedUpSystem> speedUpSystem_ = std::make_unique<game::SpeedUpSystem>();
  std::unique_ptr<game::Profit5XSystem> profit5XSystem_ = std::make_unique<game::Profit5XSystem>();
  std::unique_ptr<game::OfflineSystem> offlineSystem_ = std::make_unique<game::OfflineSystem>();

  TutorialGuide* guide_ = nullptr;  // on a child of this object
  engine::Signal<> iniObservers_;
  bool sequenceRunning_ = false, started_ = false;
  engine::Handle appEvents_;
  AutoSave autoSave_;
};

}  // namespace game
