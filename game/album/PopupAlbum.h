#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/album/AlbumSystem.h"
#include "game/core/GameEnums.h"
#include "game/ui/GUIBase.h"

namespace engine {
class Node;
class RectTransform;
class UiButton;
class UiScrollView;
class UiText;
}  // namespace engine

namespace game {

class ElementAlbum;

// The album: every kind of the stage being played in a scrolling grid (in colour once had, a
// silhouette before, each with its level and a share control), under a bar of six decoration
// gifts, one for each fourth level. A gift earned is claimed with a tap: the decoration is saved
// at once, stands on the meadow at once and is celebrated by the new-item popup; a claimed one's
// icon opens that popup again. The album opens through the popup line from its HUD button.
class PopupAlbum : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::Album;
  static constexpr int GiftCount = AlbumSystem::GiftCount;
  static engine::Task<void> PopShow(PopupArgs args);

  struct Paths {
    std::string group = "Group", list = "Group/List", close = "Group/Close",
                milestones = "Group/Milestones";
  };
  // Below each milestone slot ("Slot1" ... "Slot6" of the bar).
  static constexpr const char* LinePath = "Line";
  static constexpr const char* CirclePath = "Circle";
  static constexpr const char* CircleNoPath = "Circle/Number";
  static constexpr const char* ItemPath = "Item";
  static constexpr const char* GiftPath = "Gift";

  // The grid: columns, and the gaps between entries and around them, canvas units.
  int Columns = 3;
  float Gap = 20, Padding = 20;

  explicit PopupAlbum(Paths paths) : paths_(std::move(paths)) {}

  engine::RectTransform* RectTransformGroup = nullptr;
  engine::UiScrollView* ScrollRectAlbum = nullptr;
  engine::UiButton* ButtonX = nullptr;
  // Slot k - 1 for decoration k; the first has no line into it.
  std::array<engine::Node*, GiftCount> LineOns{}, Circles{}, ItemImgs{}, GiftIcons{};
  std::array<engine::UiText*, GiftCount> CircleNo{};
  std::vector<ElementAlbum*> ElementAlbums;

  bool EntriesReady() const { return entriesReady_; }

  void Show() override;
  void Hide() override;
  void Close();
  // Each entry looks again at what the player has had.
  void CheckHave();
  // The milestone bar: locked circles, gifts to claim, icons of what is claimed.
  void RefreshFurniture();
  // A tap on a gift or a claimed icon (the node is named after its decoration).
  engine::Task<void> DoOpenGift(engine::Node* clicked);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> BuildEntries();
  void BuildMilestones();

  Paths paths_;
  bool bound_ = false, entriesReady_ = false;
  engine::HandleBag hooks_;
  engine::Handle building_;
};

}  // namespace game
