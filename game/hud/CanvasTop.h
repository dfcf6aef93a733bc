#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/boosts/CoolDownObservers.h"
#include "game/core/BigFloat.h"
#include "game/state/ValueObservers.h"
#include "game/ui/HudGroup.h"

namespace engine {
class ParticleEmitter;
class RectTransform;
class UiText;
}  // namespace engine

namespace game {

// The top of the main screen: the money on screen (counting up as it comes in), the income per
// second under it, and the x5 badge with its sparkle while the profit boost runs.
class CanvasTop : public HudGroup,
                  public IShowMoneyObserver,
                  public IMoneyPerObserver,
                  public ICoolDownObserver {
 public:
  static constexpr const char* SpriteIconString = "<sprite=0>";
  static constexpr float MoneyPerSizeWithIcon = 50, MoneyPerSizePlain = 53;

  // Paths below the group: the nodes the profile moves, the texts, the badge and its sparkle.
  std::string MoneyPath = "Money", TextMoneyPath = "Money/Text";
  std::string MoneyPerPath = "MoneyPer", TextMoneyPerPath = "MoneyPer/Text";
  std::string BadgePath = "Money/X5", ParticlePath = "Money/X5/Sparkle";

  engine::UiText* TextMoney = nullptr;
  engine::UiText* TextMoneyPer = nullptr;
  engine::ParticleEmitter* ParticleMain5X = nullptr;

  void OnShowMoneyChange(const BigFloat& showMoney) override;
  void OnMoneyPerChange(const BigFloat& moneyPer) override;
  void OnCD(bool isCD, eCoolDownType type) override;
  void UpdateDPI(const DpiValue& value) override;

 protected:
  void Bind() override;
  void Unbind() override;

 private:
  engine::Task<void> ShowMoneyPer(BigFloat moneyPer);

  engine::RectTransform* money_ = nullptr;
  engine::RectTransform* moneyPer_ = nullptr;
  engine::Node* badge_ = nullptr;
  BoostRegistration profit_;
  engine::Handle moneyPerText_;
};

}  // namespace game
