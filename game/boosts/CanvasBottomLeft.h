#pragma once

#include <string>

#include "game/boosts/CoolDownObservers.h"
#include "game/ui/HudGroup.h"

namespace engine {
class Animator;
class RectTransform;
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class CoolDownSystem;

// The bottom left: the speed boost's button, which asks for an advert, with the boost's time left
// under it while it runs.
class CanvasBottomLeft : public HudGroup, public ICoolDownObserver, public ICoolDownTimeObserver {
 public:
  std::string SpeedUpPath = "SpeedUp", IconPath = "SpeedUp/Icon";
  std::string TimePath = "SpeedUp/Time", TimeTextPath = "SpeedUp/Time/Text";

  engine::RectTransform* RectTransformSpeedUp = nullptr;
  engine::UiButton* ButtonSpeedUp = nullptr;
  engine::UiText* TextSpeedUpTime = nullptr;
  engine::Animator* AnimatorSpeedUp = nullptr;

  void OnCD(bool isCD, eCoolDownType type) override;
  void OnCDTime(double second, eCoolDownType type) override;
  void UpdateDPI(const DpiValue& value) override;

 protected:
  void Bind() override;
  void Unbind() override;

 private:
  static CoolDownSystem* SpeedUp();

  engine::Node* time_ = nullptr;
  BoostRegistration speed_;
  CoolDownSystem* timeSubject_ = nullptr;
  int shownSeconds_ = -1;
};

}  // namespace game
