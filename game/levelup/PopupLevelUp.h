#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/core/BigFloat.h"
#include "game/ui/GUIBase.h"

namespace engine {
class Animator;
class Node;
class RectTransform;
class UiButton;
class UiText;
}  // namespace engine

namespace game {

// The celebration of a new level, lined up by LevelUpSystem with the level and the reward that
// was paid. The banner drops in, then the badge of the level's tier; only then do the buttons
// appear (until then the back key does nothing either). The advert button pays the reward once
// more, saved at once, and counts the amount up to double before the popup closes by itself.
// Each level's second reward is paid at most once, however often the button is tapped or the
// popup is shown again.
class PopupLevelUp : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::LevelUp;
  static constexpr const char* State_Wait = "Wait";
  static constexpr const char* State_Show = "Show";
  static constexpr const char* State_Show_2_10 = "2_show";
  static constexpr const char* State_Show_11_12 = "1_show";
  static constexpr const char* State_Show_13 = "3_show";
  static constexpr const char* State_X3 = "Ads";
  static constexpr int SpaceCount = 10;          // steps of the count-up
  static constexpr float TotalTweenTime = 0.6f;  // 10 x 0.06 s
  static constexpr float BadgeDelay = 0.5f;      // the banner, then the badge
  static constexpr float ButtonsDelay = 0.8f;    // the badge, then the buttons
  static constexpr float CountUpDelay = 0.1f;    // the advert closed, then the count-up
  static constexpr float CloseAfterCountUp = 1.0f;

  // parameters: the level (int), the reward (BigFloat).
  static engine::Task<void> PopShow(PopupArgs parameters);
  // The badge animation of a level: "2_show" for 2 to 10, "1_show" for 11 and 12, "3_show" else.
  static std::string_view BadgeState(int level);

  std::string BannerPath = "Banner", BadgePath = "Badge", LevelTextPath = "Badge/Level",
              CardPath = "Card", AmountPath = "Card/Reward/Amount", AdsPath = "Card/Ads",
              ClosePath = "Card/Close", StarsPath = "Stars";
  engine::UiButton* ButtonAds3X = nullptr;
  engine::UiButton* ButtonX = nullptr;
  engine::UiText* TextAddMoney = nullptr;
  engine::UiText* TextLevel = nullptr;
  engine::Animator* AnimatorLevelUp = nullptr;
  engine::Animator* AnimatorLVObejct = nullptr;
  engine::RectTransform* RectTransformCard = nullptr;
  // The stars behind the badge: switched on, they burst and twinkle; off, they wait.
  engine::Node* ParticleStar = nullptr;

  int Level = 0;
  bool IsPlaying = false;

  const BigFloat& Profit() const { return profit_; }
  // Stores the amount and shows it after the coin.
  void SetProfit(const BigFloat& value);
  // Whether the advert's second reward of that level has been paid.
  bool IsAdsPaid(int level) const { return adsPaidLevels_.count(level) != 0; }

  using GUIBase::Show;
  void Show(int level, BigFloat levelUpProfit);
  void SetupScreen(int level);
  // true: the opening plays, the buttons are hidden and the back key ignored.
  void CheckShow(bool show);
  void ShowParticle();
  void Ads3X();
  void Close();
  void Hide() override;
  void EscapeDo() override;

 protected:
  // The parts are found when the popup is first switched on (their components exist by then).
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The advert's reward for one level, which it pays once whatever happened since.
  void Ads2XCallBack(int level, BigFloat reward);
  engine::Task<void> Opening(std::string badgeState);
  engine::Task<void> RunTrible(BigFloat target);

  bool bound_ = false;
  BigFloat profit_;
  std::set<int> adsPaidLevels_;
  engine::Handle opening_, countUp_, closing_, adsClick_, closeClick_;
  // Dropped with the popup: an advert closing after it has gone pays nothing into it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Template type "PopupLevelUp" (settings: the parts' paths) and the popup's place in the line.
void RegisterLevelUpComponents();

}  // namespace game
