#include "game/bonus/PopupAdsProfit5X.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/boosts/CoolDownObservers.h"
#include "game/presentation/MusicSystem.h"
#include "game/ui/UIStation.h"

namespace game {

engine::Task<void> PopupAdsProfit5X::PopShow(PopupArgs) {
  auto fetch = UIStation::Canvas<PopupAdsProfit5X>();
  PopupAdsProfit5X* popup = co_await fetch;
  popup->Show();
}

void PopupAdsProfit5X::OnEnable() {
  if (bound_) return;
  bound_ = true;
  RectTransformGroup = UIStation::Find<engine::RectTransform>(&GetNode(), GroupPath);
  ButtonAds = UIStation::Find<engine::UiButton>(&GetNode(), AdsPath);
  ButtonClose = UIStation::Find<engine::UiButton>(&GetNode(), ClosePath);
  if (ButtonAds) adsClick_ = ButtonAds->OnClick().Connect([this] { WatchAds(); });
  if (ButtonClose) closeClick_ = ButtonClose->OnClick().Connect([this] { Close(); });
}

void PopupAdsProfit5X::OnDestroy() {
  adsClick_.Dispose();
  closeClick_.Dispose();
}

void PopupAdsProfit5X::Show() {
  GUIBase::Show();
  if (RectTransformGroup) ShowPopupScale(RectTransformGroup->GetNode());
  MusicSystem::Instance().PlaySound(SoundName::Offline);
}

void PopupAdsProfit5X::WatchAds() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  // The boost asks for the advert; its reward starts the boost and closes this popup.
  if (CoolDownSystem* boost = Boosts::Get(eCoolDownType::Profit5XSystem)) boost->DoCD();
}

void PopupAdsProfit5X::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupAdsProfit5X::Hide() {
  // Closed before it leaves the line, so that the next lined-up popup, which may open at once,
  // keeps the sound effects at half volume.
  GUIBase::Hide();
  if (UIStation* station = UIStation::Find()) station->RemoveAction(kUI);
}

}  // namespace game
