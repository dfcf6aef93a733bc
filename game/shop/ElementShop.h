#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "game/core/BigFloat.h"

namespace engine {
class Node;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class Hamster;
class HamsterTable;
class ShopTable;

// One row of the shop: a kind's icon (white once owned, a silhouette before), its name and level,
// its price on the buy button, and while the row is locked the lock over it with the level of
// the hamster that opens it ("" for a row always open, "?" for one that never opens). The two
// advert offers show only on open rows whose offer the top hamster names: the kind free, or the
// next price cut by a fifth (the note replaces that offer while the cut waits to be used).
class ElementShop : public engine::Component {
 public:
  struct Paths {
    std::string icon = "Icon", name = "Name", level = "Level", buy = "Buy", cost = "Buy/Cost",
                lock = "Lock", unlockLevel = "Lock/Badge/Level", discount = "Discount",
                free = "Free", note = "Note", bought = "Icon";
  };
  explicit ElementShop(Paths paths) : paths_(std::move(paths)) {}

  engine::UiImage* ImageIcon = nullptr;
  engine::UiButton* ButtonBuy = nullptr;
  engine::Node* ImageLock = nullptr;
  engine::UiText* TextUnlockLevel = nullptr;
  engine::UiButton* ButtonDiscount = nullptr;
  engine::UiButton* ButtonFree = nullptr;
  engine::Node* DiscountNote = nullptr;
  engine::UiText* TextCost = nullptr;
  engine::UiText* TextName = nullptr;
  engine::UiText* TextLevel = nullptr;
  std::shared_ptr<const game::HamsterTable> HamsterTable;
  std::shared_ptr<const game::ShopTable> ShopTable;
  std::string ID;

  // The price a purchase charges now, as the button shows it.
  const BigFloat& Cost() const { return cost_; }
  void SetCost(const BigFloat& cost);
  // Whether the row has been given its kind's price (no buying before).
  bool PriceKnown() const { return priceKnown_; }
  bool IsLocked() const { return locked_; }

  // The row becomes the kind's: its tables, icon, name, unlock text and price.
  engine::Task<void> SetData(std::string id);
  // Each opening of the shop: the icon's tint, the price and the look.
  void Show();
  // The price: the kind's next price, with a waiting discount applied; then the buy button.
  void UpdateCost();
  // Which of the lock, the offers and the discount note show.
  engine::Task<void> Refresh();
  // A tap on the buy button.
  engine::Task<void> Buy();
  // Whether the kind just bought is offered its upgrade.
  engine::Task<bool> CanUpgrade();
  void DoDiscount();
  void DoFree();
  // The upgrade offer's answer.
  void BuyHamster(const std::string& hamsterID, bool isUpgrade, Hamster* hamster);

  void OnMoneyChange(const BigFloat& money);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Bind();
  // The price and the look figured again (after an opening, a purchase, a discount).
  void Renew();
  engine::Task<void> Offer(Hamster* bought);
  void PlayBought();
  void ShowNoSpace();

  Paths paths_;
  BigFloat cost_{0};
  bool priceKnown_ = false;
  bool locked_ = true;
  bool bound_ = false;
  engine::HandleBag hooks_;
  engine::Handle refreshing_;
};

}  // namespace game
