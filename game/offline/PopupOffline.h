#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/BigFloat.h"
#include "game/offline/OfflineSystem.h"
#include "game/ui/GUIBase.h"

namespace engine {
class RectTransform;
class UiButton;
class UiText;
}  // namespace engine

namespace game {

// What the player earned while away, paid before it opens, with the offer to double it for a
// rewarded advert: the amount, the hours away against the limit (red once the limit cut them),
// a collect button and the advert's button. Doubling pays the amount once more, counts the
// figure up to twice the amount while it swells, and closes the popup a second after.
//
// The line's argument is the payment itself (OfflinePayment): its doubling is paid once,
// whatever shows the popup again. Hiding cancels the popup's count-up and its closing timer.
class PopupOffline : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::Offline;
  static constexpr int SpaceCount = 10;          // steps of the doubled count-up
  static constexpr float TotalTweenTime = 0.6f;  // of the count-up, ten steps of 0.06 s
  static constexpr float ScaleTweenTime = 1.0f;  // of the swell
  static constexpr float ProfitScale = 1.5f;     // the swell's size
  static constexpr float HideAfterScale = 1.0f;  // the popup closes this long after the swell
  static constexpr const char* White = "#FFFFFFFF";
  static constexpr const char* Red = "#FF0000FF";

  // Arguments: the payment (std::shared_ptr<OfflinePayment>).
  static engine::Task<void> PopShow(PopupArgs args);
  // The popup if it has been loaded.
  static PopupOffline* Loaded();

  // The hours of a time away with their tenths, halves to the even tenth, shortest form
  // (3 min "0.0", 9 min "0.2", 60 min "1", 1080 min "18").
  static std::string HoursText(int totalMin);

  std::string GroupPath = "Group", ProfitGroupPath = "Group/Profit",
              TextProfitPath = "Group/Profit/Text", TextMaxAwayPath = "Group/Away/Text",
              ButtonGroupPath = "Group/Buttons", Button2XPath = "Group/Buttons/Double",
              ButtonGetPath = "Group/Buttons/Get";
  // The swell of the profit over normalised time (a template setting).
  engine::AnimationCurve ProfitCurve = engine::AnimationCurve::EaseInOut();

  engine::RectTransform* RectTransformGroup = nullptr;
  engine::RectTransform* ProfitGroup = nullptr;
  engine::UiText* TextProfit = nullptr;
  engine::UiText* TextMaxAway = nullptr;
  engine::RectTransform* ButtonGroup = nullptr;
  engine::UiButton* Button2X = nullptr;
  engine::UiButton* ButtonGet = nullptr;

  const BigFloat& Profit() const { return profit_; }
  // Shows the amount with the coin before it.
  void SetProfit(const BigFloat& profit);
  const std::shared_ptr<OfflinePayment>& Payment() const { return payment_; }

  // A new payment: its amount, the sound, the buttons (or, already doubled, the doubled amount
  // and the closing). The payment on screen: its figures again, brought to the top. One shown
  // before another: brought to the top, nothing more.
  void Show(const std::shared_ptr<OfflinePayment>& payment);
  void Show() override { GUIBase::Show(); }
  void Hide() override;

  // The advert's button, the advert's reward, the collect button.
  void Profit2X();
  void AdsCallBack(const std::shared_ptr<OfflinePayment>& payment);
  void Get();

 protected:
  // The parts are found when the popup is first switched on (their components exist by then).
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowMaxAway(int totalMin, int limit);
  engine::Task<void> RunDouble(BigFloat target);
  // The swell, then the closing a second after it.
  void SwellThenClose();
  void SetButtonsShown(bool shown);
  void StopDoubling();

  bool bound_ = false;
  BigFloat profit_;
  std::shared_ptr<OfflinePayment> payment_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // for the advert's late reward
  engine::Handle doubleClick_, getClick_, counting_, closing_;
  engine::TweenHandle swell_;
};

}  // namespace game
