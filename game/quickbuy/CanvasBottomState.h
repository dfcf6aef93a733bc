#pragma once

#include <memory>

#include "game/core/GameEnums.h"

namespace game {

class CanvasBottom;

// What the buy button does, by the tutorial's progress.
class CanvasBottomState {
 public:
  explicit CanvasBottomState(CanvasBottom& bottom) : canvasBottom(bottom) {}
  virtual ~CanvasBottomState() = default;
  virtual void Buying() {}
  // Whether the buy button can be pressed, from the money and the price.
  virtual void RefreshCanBuy() {}

 protected:
  CanvasBottom& canvasBottom;
};

// After the tutorial: the button buys whenever the money reaches the price, and looks it.
class MainBtmNormalState : public CanvasBottomState {
 public:
  using CanvasBottomState::CanvasBottomState;
  void Buying() override;
  void RefreshCanBuy() override;
};

// During the tutorial: the first two taps buy onto the lesson's places; the button's look is
// left to the lesson. A step is done once its hamster stands on its place, so a tap that bought
// nothing leaves the step to be done; taps while a purchase is on its way do nothing.
class MainBtmTutorialState : public CanvasBottomState {
 public:
  using CanvasBottomState::CanvasBottomState;
  void Buying() override;
  void TutorialBuy1st();
  void TutorialBuy2nd();

 private:
  void TutorialBuy(eFeatureTip step);
  std::shared_ptr<bool> buying_ = std::make_shared<bool>(false);
};

}  // namespace game
