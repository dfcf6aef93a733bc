#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vec.h"
#include "game/core/BigFloat.h"
#include "game/quickbuy/CanvasBottomState.h"
#include "game/ui/HudGroup.h"

namespace engine {
class RectTransform;
class UiButton;
class UiText;
}  // namespace engine

namespace game {

// The bottom of the main screen: the quick-buy button, which buys the cheapest hamster the player
// is offered with one tap and shows its price, and the shop button with its attention mark. During
// the tutorial the buy button puts its first two hamsters on the lesson's places.
class CanvasBottom : public HudGroup {
 public:
  std::string BuyPath = "Buy", PricePath = "Buy/Price", ShopPath = "Shop",
              ShopMarkPath = "Shop/Mark";

  engine::UiText* TextLvMinCost = nullptr;
  engine::RectTransform* RectTransformBuyLvMin = nullptr;
  engine::UiButton* ButtonBuyLvMin = nullptr;
  engine::RectTransform* RectTransformShop = nullptr;
  engine::UiButton* ButtonShop = nullptr;

  // The price of the hamster the buy button buys now, and its kind.
  const BigFloat& MinLvCost() const { return minLvCost_; }
  // The buy button's world position (where a bought or lesson hamster starts its glide).
  engine::Vec2 BuyButtonPos() const;
  engine::Vec2 ShopButtonPos() const;
  // Where the tutorial's hand points from each button's centre (world units).
  static constexpr engine::Vec2 kBuyTipOffset{1.5f, -1.f};
  static constexpr engine::Vec2 kShopTipOffset{1.f, -1.f};
  CanvasBottomState& State() { return *state_; }
  bool IsNormalState() const { return normal_; }

  // The price, then whether it can be paid.
  void Init();
  // The price again, and whether it can be paid (after a buy, a change of money or a new top
  // hamster).
  void RefreshMinLvCost();
  // From the tutorial's state to the normal one, once; there is no way back.
  void SetNormalState();
  // The shop's attention mark.
  void ShowTip(bool show);

  // A tap on the buy button: the no-space notice on a full board, else the state's purchase.
  void BuyClick();
  // The normal purchase: a hamster on a random free place, paid and saved at once.
  void BuyLvMin();
  // The tutorial's purchase, on its fixed place; false when it bought nothing (no money, no
  // kind, no free lesson place). `placed` runs once the hamster stands there, in the record.
  bool BuyLvMinTutorial(std::function<void()> placed);
  void SetBuyInteractable(bool on);

  void OnMoneyChange(const BigFloat& money);
  void UpdateDPI(const DpiValue& value) override;

 protected:
  void Bind() override;
  void Unbind() override;

 private:
  static void LogPurchase(const std::string& id, const BigFloat& cost);
  static engine::Vec2 WorldCentre(const engine::RectTransform* rect);
  // Plays the purchase's sound and effect.
  void BuyFeedback() const;

  engine::Node* shopMark_ = nullptr;
  BigFloat minLvCost_{0};
  std::unique_ptr<CanvasBottomState> state_;
  bool normal_ = false;
};

}  // namespace game
