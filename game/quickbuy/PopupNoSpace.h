#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/ui/GUIBase.h"

namespace engine {
class RectTransform;
class UiButton;
}  // namespace engine

namespace game {

// The notice that the board is full. The quick-buy button raises it through the popup line; the
// shop opens it directly over itself. Closing it leaves the line only when the shop is not open:
// opened over the shop it has no entry of its own, and the shop's must stay.
class PopupNoSpace : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::NoSpace;
  static engine::Task<void> PopShow(PopupArgs args);

  std::string GroupPath = "Group", ClosePath = "Group/Close", OkPath = "Group/OK";
  engine::RectTransform* RectTransformGroup = nullptr;
  engine::UiButton* ButtonX = nullptr;
  engine::UiButton* ButtonOK = nullptr;

  void Show() override;
  void Hide() override;

 protected:
  // The parts are found when the popup is first switched on (their components exist by then).
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Close();

  bool bound_ = false;
  engine::Handle closeClick_, okClick_;
};

}  // namespace game
