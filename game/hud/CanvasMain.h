#pragma once

#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "game/core/SingletonMono.h"
#include "game/ui/HudGroup.h"

namespace engine {
class Canvas;
}

namespace game {

class CanvasBottom;
class CanvasBottomLeft;
class CanvasBottomRight;
class CanvasTop;
class CanvasTopLeft;
class CanvasTopRight;

// The main screen's canvas of controls over the board and the track, with its six groups (the
// quick-buy's bar and the speed boost's button among them, from their features). It lays out for
// the screen profile and reveals the buttons one by one as the tutorial's tips are done.
class CanvasMain : public HudGroup, public SingletonMono<CanvasMain> {
 public:
  std::string TopLeftPath = "TopLeft", TopPath = "Top", TopRightPath = "TopRight";
  std::string BottomLeftPath = "BottomLeft", BottomPath = "Bottom", BottomRightPath = "BottomRight";

  engine::Canvas* CanvasScalerThis = nullptr;
  CanvasTopLeft* TopLeft = nullptr;
  CanvasTop* Top = nullptr;
  CanvasTopRight* TopRight = nullptr;
  CanvasBottomLeft* BottomLeft = nullptr;
  CanvasBottom* Bottom = nullptr;
  CanvasBottomRight* BottomRight = nullptr;

  void Init() { ActiveButtons(); }

  // Shows the buttons the finished tips allow (again whenever a tip that earns one is done).
  void ActiveButtons();
  // The buttons shown again once the lesson is over: the sale hint looks at the board.
  engine::Signal<> LessonButtonsShown;

  void UpdateDPI(const DpiValue& value) override;

 protected:
  void Bind() override;

 private:
  // Alone, the quick-buy stands in the middle; beside the shop, where the template places the
  // pair (its x kept the first time).
  void PlaceQuickBuy(bool besideShop);
  std::optional<float> buyBesideShopX_;
};

}  // namespace game
