#include "game/quickbuy/PopupNoSpace.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/presentation/MusicSystem.h"
#include "game/ui/UIStation.h"

namespace game {

engine::Task<void> PopupNoSpace::PopShow(PopupArgs) {
  auto fetch = UIStation::Canvas<PopupNoSpace>();
  PopupNoSpace* popup = co_await fetch;
  popup->Show();
}

void PopupNoSpace::OnEnable() {
  if (bound_) return;
  bound_ = true;
  RectTransformGroup = UIStation::Find<engine::RectTransform>(&GetNode(), GroupPath);
  ButtonX = UIStation::Find<engine::UiButton>(&GetNode(), ClosePath);
  ButtonOK = UIStation::Find<engine::UiButton>(&GetNode(), OkPath);
  // Both controls only close the notice: there is nothing to confirm.
  if (ButtonX) closeClick_ = ButtonX->OnClick().Connect([this] { Close(); });
  if (ButtonOK) okClick_ = ButtonOK->OnClick().Connect([this] { Close(); });
}

void PopupNoSpace::OnDestroy() {
  closeClick_.Dispose();
  okClick_.Dispose();
}

void PopupNoSpace::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupNoSpace::Show() {
  GUIBase::Show();
  if (RectTransformGroup) ShowPopupScale(RectTransformGroup->GetNode());
}

void PopupNoSpace::Hide() {
  // Opened over the shop it is not lined up: leaving the line then would take the shop's turn.
  const bool lined = !UIStation::IsPopupOpen(eUI::Shop);
  // Closed before it leaves the line, so that the next lined-up popup, which may open at once,
  // keeps the sound effects at half volume.
  GUIBase::Hide();
  if (UIStation* station = UIStation::Find(); lined && station) station->RemoveAction(kUI);
}

}  // namespace game
