#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/ui/GUIBase.h"

namespace engine {
class RectTransform;
class UiButton;
}  // namespace engine

namespace game {

// Asks whether to leave the game; the back key opens it when no popup is open. Leaving goes
// the way every quit goes (the game saves on it); staying closes it. Opened directly, not
// through the line.
class PopupQuit : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::Quit;
  static engine::Task<void> PopShow(PopupArgs parameters);

  std::string GroupPath = "Group", QuitPath = "Group/Quit", StayPath = "Group/Stay",
              ClosePath = "Group/Close";
  engine::RectTransform* RectTransformGroup = nullptr;
  engine::UiButton* ButtonQuit = nullptr;
  engine::UiButton* ButtonStay = nullptr;
  engine::UiButton* ButtonClose = nullptr;

  void Show() override;
  void Quit();
  void Close();

 protected:
  // The parts are found when the popup is first switched on (their components exist by then).
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool bound_ = false;
  engine::HandleBag clicks_;
};

}  // namespace game
