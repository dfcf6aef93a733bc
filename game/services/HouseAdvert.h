#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class UiText;
}

namespace game {

// The house advert on screen: a countdown of Seconds (real time) after which the reward is
// earned, and a close control (or the back key) that ends it whenever the player likes. Closing
// before the end earns nothing. The advert destroys its own object once it is closed.
class HouseAdvert : public engine::Component {
 public:
  float Seconds = 15;
  // Children by path.
  std::string CountdownPath = "Countdown";  // holds the seconds left (a UiText at CountdownText)
  std::string CountdownTextPath = "Countdown/Number";
  std::string EarnedPath = "Earned";  // shown once the reward is earned
  std::string ClosePath = "Close";    // a UiButton

  std::function<void()> OnEarned;
  std::function<void()> OnClosed;

  bool IsEarned() const { return earned_; }
  double SecondsLeft() const { return left_; }
  // Ends the advert as its close control does.
  void Close();

  // A house advert is on screen (the back key is then its own).
  static bool AnyOnScreen() { return onScreen_ > 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Tick();
  void ShowLeft();

  double left_ = 0;
  int shown_ = -1;
  bool earned_ = false, closed_ = false, counting_ = false;
  engine::UiText* number_ = nullptr;
  engine::Handle tick_, click_;
  static inline int onScreen_ = 0;
};

// Template type "HouseAdvert": settings "seconds" (15), "countdown", "countdownText", "earned",
// "close" (the children's paths).
void RegisterHouseAdvertComponent();

}  // namespace game
