#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/math/Vec.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/GUIBase.h"

namespace engine {
class Animator;
class RectTransform;
class UiButton;
class UiImage;
}  // namespace engine

namespace game {

class Hamster;
class HamsterTable;

// After a purchase in the shop, the offer to turn the bought hamster into the next kind for a
// rewarded advert. The two kinds take turns in the middle, one shrinking aside as the other grows;
// once the advert has been watched the answer goes back at once and the upgrade plays (the back
// key waits for it), then the popup and an open shop close. It opens directly over the shop,
// never through the line. The close button answers no; the back key closes without an answer.
class PopupAdsUpgrade : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::AdsUpgrade;
  // The shop's answer: the kind bought, whether it is to be upgraded, the bought hamster.
  using Answer = std::function<void(const std::string&, bool, Hamster*)>;
  // The arguments: the kind's id (text), the bought hamster, the answer.
  static engine::Task<void> PopShow(PopupArgs args);

  struct Paths {
    std::string now = "Group/Stage/Now", next = "Group/Stage/New",
                nowPicture = "Group/Stage/Now/Hamster", nextPicture = "Group/Stage/New/Hamster",
                burst = "Group/Stage/Burst", ads = "Group/Ads", close = "Group/Close";
  };
  explicit PopupAdsUpgrade(Paths paths) : paths_(std::move(paths)) {}

  static constexpr float DelayNowHamster = 0.5f, DelayNewHamster = 0.75f;
  // The holders' scales: their pictures are a hamster's size in world units (2.2), shown 140
  // canvas units to the unit.
  static constexpr float HAMSTER_SCALE = 140, UPGRADE_SCALE = 140;
  static constexpr float TweenOnceTime = 0.5f;
  static constexpr float SideX = 150;
  // The holders' resting place.
  static constexpr engine::Vec2 CenterPos{0, -150};
  // The turn's sideways move: out to the side and back to the middle, so the kind that ends
  // grown stands in the middle when the next turn starts.
  static engine::AnimationCurve AnimationCurveTweenMove();
  static constexpr engine::Ease AnimationCurveUpgradeScale = engine::Ease::OutBack;

  engine::RectTransform* RectTransformNow = nullptr;
  engine::RectTransform* RectTransformNew = nullptr;
  engine::UiButton* ButtonAds = nullptr;
  engine::UiButton* ButtonX = nullptr;
  Answer CallBack;
  std::string ID;
  Hamster* BoughtHamster = nullptr;
  bool IsPlaying = false;

  using GUIBase::Show;  // the framework's (shows the popup as it was last set up)
  void Show(const std::string& id, Hamster* hamster, Answer callBack);
  void Hide() override;
  void EscapeDo() override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Bind();
  engine::Task<void> SetPictures(std::string id);
  void SwitchToNew();
  void SwitchToNow();
  // One turn: `grows` comes out to full size while `shrinks` goes, after the delay.
  void Turn(engine::RectTransform& grows, engine::RectTransform& shrinks, float delay,
            bool nowGrows);
  void StopTweens();
  void Rest(float nowScale, float newScale);
  void ShowButtons(bool shown);
  void WatchAdvert();
  void OnReward();
  engine::Task<void> PlayUpgrade(std::weak_ptr<void> life);
  void Close();

  Paths paths_;
  engine::UiImage* nowPicture_ = nullptr;
  engine::UiImage* nextPicture_ = nullptr;
  engine::Animator* burst_ = nullptr;
  std::shared_ptr<const game::HamsterTable> hamsters_;
  bool bound_ = false;
  engine::HandleBag clicks_;
  engine::HandleBag tweens_;
  engine::Handle pictures_, upgrade_;
};

}  // namespace game
