#pragma once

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
// left to the lesson.
class MainBtmTutorialState : public CanvasBottomState {
 public:
  using CanvasBottomState::CanvasBottomState;
  void Buying() override;
  void TutorialBuy1st();
  void TutorialBuy2nd();
};

}  // namespace game
