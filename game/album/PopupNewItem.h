#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/core/GameEnums.h"
#include "game/ui/GUIBase.h"

namespace engine {
class Animator;
class Node;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// A decoration of the album's gifts, shown with its icon, its name and what it adds. A new one
// is celebrated (its sound, a pop and stars); closing it then closes the album and lets the
// decoration greet the player on the meadow. An old one, reopened from its icon, just shows.
// The album opens it directly, over itself.
class PopupNewItem : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::NewItem;
  static constexpr float ShowDelay = 0.3f;  // the card's pop, then the item's
  static constexpr float ItemTime = 0.6f;
  static constexpr const char* State_Wait = "Wait";
  static constexpr const char* State_Show = "Show";
  static constexpr const char* Item_Wait = "wait";
  static constexpr const char* Item_Show = "show";
  static constexpr const char* Item_Idle = "NewItem_Furniture_idle";

  // parameters: the decoration (eFeatureDeco), whether it is new (bool).
  static engine::Task<void> PopShow(PopupArgs parameters);

  struct Paths {
    std::string card = "Card", item = "Card/Item", itemImage = "Card/Item/Icon", name = "Card/Name",
                tip = "Card/Tip", stars = "Card/Stars", close = "Card/Close";
  };
  explicit PopupNewItem(Paths paths) : paths_(std::move(paths)) {}

  engine::Animator* AnimatorNew = nullptr;
  engine::UiImage* ImageItem = nullptr;
  engine::Animator* AnimatorAddItem = nullptr;
  engine::UiText* TextName = nullptr;
  engine::UiText* TextMoneyAddTip = nullptr;
  // The stars: UI images with their own clips, played by switching them on (world particles
  // would draw under the popup's canvas).
  engine::Node* ParticleStar = nullptr;
  engine::UiButton* ButtonX = nullptr;
  eFeatureDeco Furniture = eFeatureDeco::None;
  bool IsNew = true;

  using GUIBase::Show;
  void Show(eFeatureDeco furniture, bool isNew);
  void Close();
  void Hide() override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> GetNewItem();
  void ShowOldItem();
  void StopStars();

  Paths paths_;
  bool bound_ = false;
  engine::Handle closeClick_, reveal_;
};

}  // namespace game
