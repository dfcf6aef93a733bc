/*
 * Shows the card that asks for a rating and carries the answer out. Show picks the face by the
 * best hamster's level and holds the effects back until the card has scaled in. Rating records the
 * answer, opens the store page and leaves the hiding to a timer, while closing hides at once. The
 * timer's handle doubles as the sign that the card is on its way out, so Show and Hide both drop
 * it.
 */
#include "game/settings/PopupRate.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/services/InAppReviewSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/ui/UIStation.h"

namespace game {

engine::Task<void> PopupRate::PopShow(PopupArgs) {
  auto fetch = UIStation::Canvas<PopupRate>();
  PopupRate* popup = co_await fetch;
  popup->Show();
}

int PopupRate::FaceFor(int level) {
  // Level 8 gives 0, levels 9 and 11 give 1, level 12 gives 2; the result is an index into Faces.
  return level < 9 ? 0 : level < 12 ? 1 : 2;
}

int PopupRate::MaxHamsterLevel() {
  return ResourceStation::Table<HamsterTable>().Level(PlayerDataSystem::Instance().GetMaxHamster());
}

void PopupRate::OnEnable() {
  if (bound_) return;
  bound_ = true;
  engine::Node* root = &GetNode();
  popupGroup = UIStation::Find<engine::RectTransform>(root, GroupPath);
  Animator = UIStation::Find<engine::Animator>(root, GlowPath);
  ImageStar = UIStation::Find<engine::Animator>(root, StarsPath);
  for (std::size_t i = 0; i < Faces.size(); ++i) {
    // Nodes are numbered from 1: with the default path, index 0 looks for Group/Faces/Face1.
    const std::string path = fmt::format("{}/Face{}", FacesPath, i + 1);
    Faces[i] = root->Find(path);
    if (!Faces[i]) engine::Log::Error(fmt::format("{} is null", path));
  }
  ButtonRateUs = UIStation::Find<engine::UiButton>(root, RatePath);
  ButtonClose = UIStation::Find<engine::UiButton>(root, ClosePath);
  if (ButtonRateUs) clicks_.Add(ButtonRateUs->OnClick().Connect([this] { RateUs(); }));
  if (ButtonClose) clicks_.Add(ButtonClose->OnClick().Connect([this] { Close(); }));
  ShowEffects(false);
}

void PopupRate::OnDestroy() {
  clicks_.Clear();
  hiding_.Dispose();
}

void PopupRate::ShowFace(int face) {
  for (std::size_t i = 0; i < Faces.size(); ++i)
    if (Faces[i]) Faces[i]->SetActive(int(i) == face);
}

void PopupRate::ShowEffects(bool shown) {
  if (Animator) {
    Animator->GetNode().SetActive(shown);
    if (shown) Animator->Play(State_Show);
  }
  if (ImageStar) {
    ImageStar->GetNode().SetActive(shown);
    if (shown) ImageStar->Play(State_Show);
  }
}

void PopupRate::Show() {
  // A timer left from an earlier rating would hide the card just opened.
  hiding_.Dispose();
  GUIBase::Show();
  MusicSystem::Instance().PlaySound(SoundName::Rate);
  ShowFace(FaceFor(MaxHamsterLevel()));
  ShowEffects(false);
  if (popupGroup) ShowPopupScale(popupGroup->GetNode(), [this] { ShowEffects(true); });
}

void PopupRate::RateUs() {
  if (hiding_.IsActive()) return;  // already on its way out
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  PlayerPrefsSystem::SetIsRate(true);
  AnalyticsSystem::RateAnswer(MaxHamsterLevel(), true);
  InAppReviewSystem::OpenStorePage();
  // Hide drops this handle, so a card closed by another way within the quarter second is not
  // hidden a second time by the timer.
  hiding_ = Common::Timer(HideAfterRate, [this] { Hide(); });
}

void PopupRate::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  AnalyticsSystem::RateAnswer(MaxHamsterLevel(), false);
  Hide();
}

void PopupRate::Hide() {
  hiding_.Dispose();
  // Hidden twice (the back key, then the timer), it leaves the line once.
  if (!IsOpen()) return;
  // The animators are sent to their resting states while their nodes are still on, as ShowEffects
  // switches the nodes off next.
  if (Animator) Animator->Play(State_Wait);
  if (ImageStar) ImageStar->Play(State_Idle);
  ShowEffects(false);
  // Closed before it leaves the line, so that the next lined-up popup keeps the effects low.
  GUIBase::Hide();
  if (UIStation* station = UIStation::Find()) station->RemoveAction(kUI);
}

}  // namespace game
