#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/ui/GUIBase.h"

namespace engine {
class RectTransform;
class UiButton;
}  // namespace engine

namespace game {

// The bonus runner's offer: five times the profit for a while, for watching an advert. Lined
// up by the runner; the profit boost closes it when the advert's reward arrives.
class PopupAdsProfit5X : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::AdsProfit5X;
  static engine::Task<void> PopShow(PopupArgs args);

  std::string GroupPath = "Group", AdsPath = "Group/Ads", ClosePath = "Group/Close";
  engine::RectTransform* RectTransformGroup = nullptr;
  engine::UiButton* ButtonAds = nullptr;
  engine::UiButton* ButtonClose = nullptr;

  void Show() override;
  void Hide() override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void WatchAds();
  void Close();

  bool bound_ = false;
  engine::Handle adsClick_, closeClick_;
};

}  // namespace game
