/*
 * Ties a HUD group's subscriptions to its life: the first enable binds it, destruction undoes
 * that, and hooked taps pass through a drag check. Derived groups supply Bind and may add
 * subscriptions through Hook.
 */
#include "game/ui/HudGroup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/presentation/DpiSystem.h"
#include "game/ui/DragLock.h"
#include "game/ui/UIAttributes.h"
#include "game/ui/UIStation.h"

namespace game {

bool HudGroup::IsDragHouse() {
  return DragLock::Instance().IsDragHouse;
}

void HudGroup::RaisePopup(eUI ui) {
  UIStation* popups = UIStation::Find();
  if (popups && UIAttributes::GetClassType(ui)) popups->AddToLine(ui, {});
}

void HudGroup::SetY(engine::RectTransform* rect, float y) {
  if (!rect) return;
  rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

void HudGroup::SetShown(engine::Component* part, bool shown) {
  if (part) part->GetNode().SetActive(shown);
}

void HudGroup::OnEnable() {
  if (bound_) return;
  bound_ = true;
  Bind();
  DpiSystem::Instance().Register(this);
}

void HudGroup::OnDestroy() {
  // A group that was never enabled has nothing to undo, so Unbind runs only after a Bind.
  if (!bound_) return;
  if (DpiSystem::HasInstance()) DpiSystem::Instance().UnRegister(this);
  hooks_.Clear();
  Unbind();
}

void HudGroup::Hook(engine::UiButton* button, std::function<void()> onTap) {
  if (!button) return;
  hooks_.Add(button->OnClick().Connect([tap = std::move(onTap)] {
    // Read at each tap, so a drag begun after hooking counts.
    if (!IsDragHouse()) tap();
  }));
}

}  // namespace game
