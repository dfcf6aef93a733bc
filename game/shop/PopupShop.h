#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/core/BigFloat.h"
#include "game/ui/GUIBase.h"

namespace engine {
class RectTransform;
class UiButton;
class UiScrollView;
class UiText;
}  // namespace engine

namespace game {

class ElementShop;

// The shop: the player's money over a scrolling list with one row per kind of the shop table, in
// the table's order (every stage's). It opens through the popup line from the shop button; its
// rows are made once, when it is first opened, and every opening refreshes them.
class PopupShop : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::Shop;
  static engine::Task<void> PopShow(PopupArgs args);

  struct Paths {
    std::string group = "Group", list = "Group/List", money = "Group/Money/Text",
                close = "Group/Close";
  };
  // The rows' spacing in the list, canvas units.
  float RowGap = 24, ListPadding = 16;

  explicit PopupShop(Paths paths) : paths_(std::move(paths)) {}

  engine::RectTransform* RectTransformGroup = nullptr;
  engine::UiScrollView* ScrollRectShop = nullptr;
  engine::UiText* TextMoney = nullptr;
  engine::UiButton* ButtonX = nullptr;
  std::vector<ElementShop*> ElementShops;

  // Whether every row has been made.
  bool RowsReady() const { return rowsReady_; }

  void Show() override;
  void Hide() override;
  void Close();
  void OnMoneyChange(const BigFloat& money);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> BuildRows();
  void ShowRows();

  Paths paths_;
  bool bound_ = false, rowsReady_ = false, shownOnce_ = false;
  engine::Handle closeClick_, building_;
};

}  // namespace game
