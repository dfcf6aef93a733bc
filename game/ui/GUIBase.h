#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/AnimationCurveSO.h"
#include "game/ui/UIAttributes.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace game {

// The base of every popup, on the popup's root object. A popup is opened by making it the last
// child of the popup station (drawn on top, asked first for the back key) and closed by moving it
// under the station's hidden "Disable" node; it is loaded once and kept for the run. While a
// popup is open the sound effects play at half volume (not counted: closing any popup restores
// them).
//
// The contract every popup follows: a class-wide PopShow(arguments) that fetches it with
// UIStation::Canvas and calls its Show (the action the popup line runs), a close control that
// plays ButtonNo and calls Hide, confirming controls that play ButtonYes, and for most a Show
// that ends with ShowPopupScale on the popup's inner group.
class GUIBase : public engine::Component {
 public:
  engine::RectTransform* thisRectTrans = nullptr;
  engine::Node* enableCanvas = nullptr;
  engine::Node* disableCanvas = nullptr;
  bool isFullScreen = true;
  // The completion action of the last scale-in.
  std::function<void()> action;

  bool IsFullScreen() const { return isFullScreen; }
  bool IsOpen() const;

  virtual void Show();
  virtual void Hide();
  // What the back key does while this popup is on top.
  virtual void EscapeDo() { Hide(); }

  void SetAbleCanvas(engine::Node* enable, engine::Node* disable);
  // The curve asset, loaded on first use and kept.
  engine::Task<std::shared_ptr<const game::AnimationCurveSO>> AnimationCurveSO();
  // Scales the node from 0 to 1 over 0.5 s along the PopupScale curve, then runs the action.
  void ShowPopupScale(engine::Node& popup, std::function<void()> onScaled = {});

  static constexpr float POPUP_SCALE_SECONDS = 0.5f;

 protected:
  // The creation hook: the popup takes its own UI node.
  void Awake() override;
  // Moves the popup under a parent at the local origin.
  void MoveUnder(engine::Node* parent);

 private:
  engine::Task<void> ScaleIn(engine::Node& popup, std::weak_ptr<void> life);

  std::shared_ptr<const game::AnimationCurveSO> animationCurve_;
  engine::TweenHandle scaling_;
  engine::Handle scaleRoutine_;
};

}  // namespace game
