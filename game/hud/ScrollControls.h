#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiButton.h"

namespace engine {
class RectTransform;
class UiScrollView;
}  // namespace engine

namespace game {

// A button for scroll lists: letting go does nothing by itself, so the pressed look lasts until
// the click, which first lets go and then clicks. A release that will not click (the finger
// slid off) lets go at once, so no button stays pressed.
class Button_Stan : public engine::UiButton {
 public:
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerClick(const engine::PointerEventData& e) override;
  // A click handed over by the list's drag that turned out to be a tap.
  void Tap();
};

// Beside a scroll view (on the same node, so it hears the view's drags too): a drag that moved
// the list by less than Threshold world units was meant as a tap, and the button under the
// finger gets its click (its Button_Stan's, else its plain button's).
class DragScroll_Stan : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IEndDragHandler {
 public:
  float Threshold = 0.5f;
  engine::UiScrollView* scrollRect = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Vec2 currPos;

  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  engine::Vec2 ContentWorld() const;
};

void RegisterScrollControls();

}  // namespace game
