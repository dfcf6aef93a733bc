#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/math/Vec.h"
#include "game/core/BigFloat.h"
#include "game/quickbuy/CanvasBottomState.h"
#include "game/state/ValueObservers.h"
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
class CanvasBottom : public HudGroup, public IMoneyObserver {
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
  CanvasBottomState& State() { return *state_; }
  bool IsNormalState() const { return normal_; }

  // The price, then whether it can be paid.
  void Init();
  // Looks the price up again (after a buy, a change of money or a new top hamster).
  void RefreshMinLvCost();
  // From the tutorial's state to the normal one, once; there is no way back.
  void SetNormalState();
  // The shop's attention mark.
  void ShowTip(bool show);

  // A tap on the buy button: the no-space notice on a full board, else the state's purchase.
  void BuyClick();
  // The normal purchase: a hamster on a random free place, paid and saved at once.
  engine::Task<void> BuyLvMin();
  // The tutorial's purchase, on its fixed place.
  engine::Task<void> BuyLvMinTutorial();
  void SetBuyInteractable(bool on);

  void OnMoneyChange(const BigFloat& money) override;
  void UpdateDPI(const DpiValue& value) override;

 protected:
  void Bind() override;
  void Unbind() override;

 private:
  static void LogPurchase(const std::string& id, const BigFloat& cost);
  engine::Task<void> Refresh();
  // Plays the purchase's sound and effect.
  void BuyFeedback() const;

  engine::Node* shopMark_ = nullptr;
  BigFloat minLvCost_{0};
  std::unique_ptr<CanvasBottomState> state_;
  bool normal_ = false;
  engine::Handle refresh_;
};

}  // namespace game
