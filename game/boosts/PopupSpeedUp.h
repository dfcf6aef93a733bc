#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/ui/GUIBase.h"

namespace engine {
class Animator;
}

namespace game {

// A short full-screen flourish as the speed boost starts: the title bursts in over rushing speed
// lines, and the popup closes itself after 1.5 seconds. It comes through the popup line.
class PopupSpeedUp : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::SpeedUp;
  static constexpr float SHOW_SECONDS = 1.5f;
  static engine::Task<void> PopShow(PopupArgs args);

  std::string SpeedUpPath = "Title", SpeedLinePath = "SpeedLine";
  engine::Animator* AnimatorSpeedUp = nullptr;
  engine::Animator* AnimatorSpeedLine = nullptr;

  void Show() override;
  void Hide() override;

 protected:
  // The parts are found when the popup is first switched on (their components exist by then).
  void OnEnable() override;
  void OnDestroy() override { closing_.Dispose(); }

 private:
  bool bound_ = false;
  void SetSpeedLineShown(bool shown);
  engine::Handle closing_;
};

}  // namespace game
