/*
 * Lets a button in a scroll list take a tap although the finger moved a little. Button_Stan holds
 * its release back until the click. DragScroll_Stan notes where the content stands when a drag
 * begins and, if it has hardly moved by the end, looks for the button under the finger and clicks
 * it directly.
 */
#include "game/hud/ScrollControls.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScrollView.h"

namespace game {
namespace {

engine::Canvas* CanvasAbove(engine::Node& node) {
  for (engine::Node* n = &node; n; n = n->Parent())
    if (auto* canvas = n->GetComponent<engine::Canvas>()) return canvas;
  return nullptr;
}

}  // namespace

void Button_Stan::OnPointerUp(const engine::PointerEventData& e) {
  // A release that is inside the button and not part of a drag is held back here; OnPointerClick
  // carries it out.
  const bool willClick =
      !e.dragging && RequireRectTransform(GetNode()).ScreenRect().Contains(e.position);
  if (!willClick) UiButton::OnPointerUp(e);
}

void Button_Stan::OnPointerClick(const engine::PointerEventData& e) {
  UiButton::OnPointerUp(e);
  UiButton::OnPointerClick(e);
}

void Button_Stan::Tap() {
  // Done before the check, so the press ends even if the button cannot click.
  CancelPress();
  if (Interactable() && IsActiveAndEnabled()) OnClick().Emit();
}

void DragScroll_Stan::OnEnable() {
  if (!scrollRect) scrollRect = GetNode().GetComponent<engine::UiScrollView>();
  if (!content && scrollRect) content = scrollRect->Content();
}

engine::Vec2 DragScroll_Stan::ContentWorld() const {
  // Without content both ends of a drag measure the same, so the drag counts as a tap.
  if (!content) return {};
  return engine::Engine::Current().MainCamera().ScreenToWorld(content->ScreenRect().min);
}

void DragScroll_Stan::OnBeginDrag(const engine::PointerEventData&) {
  currPos = ContentWorld();
}

void DragScroll_Stan::OnEndDrag(const engine::PointerEventData& e) {
  // Just the vertical move counts: from 1.0 to 1.3 is 0.3, a tap at the default 0.5, while a move
  // of exactly 0.5 is a drag.
  if (std::fabs(ContentWorld().y - currPos.y) >= Threshold) return;
  engine::Canvas* canvas = CanvasAbove(GetNode());
  engine::Node* hit = canvas ? canvas->HitTest(e.position) : nullptr;
  // The element under the finger, or the button it is part of.
  for (engine::Node* n = hit; n && n != &GetNode(); n = n->Parent()) {
    // Asked before the plain button, because a Button_Stan is a UiButton too.
    if (auto* stan = n->GetComponent<Button_Stan>()) {
      stan->Tap();
      return;
    }
    if (auto* button = n->GetComponent<engine::UiButton>()) {
      button->CancelPress();
      // A button that cannot click still ends the search, so the tap does not pass to a parent.
      if (button->Interactable() && button->IsActiveAndEnabled()) button->OnClick().Emit();
      return;
    }
  }
}

void RegisterScrollControls() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register("Button_Stan", [](engine::Node& n, engine::SettingsReader& s) {
    auto& button = n.AddComponent<Button_Stan>();
    button.SetInteractable(s.Bool("interactable", true));
    button.SetPressedTint(s.Colour("pressedTint", button.PressedTint()));
    button.SetPressedScale(s.Float("pressedScale", 1.f));
  });
  ComponentRegistry::Register("DragScroll_Stan", [](engine::Node& n, engine::SettingsReader& s) {
    if (!n.GetComponent<engine::UiScrollView>())
      s.Context().Fail("type", "DragScroll_Stan goes after a UiScrollView on the same node");
    auto& drag = n.AddComponent<DragScroll_Stan>();
    drag.Threshold = s.Float("threshold", drag.Threshold);
  });
}

}  // namespace game
