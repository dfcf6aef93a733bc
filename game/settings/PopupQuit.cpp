/*
 * Shows the question whether to leave and acts on the answer. PopShow waits for the canvas and
 * shows it, the first OnEnable connects the buttons, and each answer plays its own sound before it
 * asks the platform to quit or hides the popup.
 */
#include "game/settings/PopupQuit.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/presentation/MusicSystem.h"
#include "game/ui/UIStation.h"

namespace game {

engine::Task<void> PopupQuit::PopShow(PopupArgs) {
  auto fetch = UIStation::Canvas<PopupQuit>();
  PopupQuit* popup = co_await fetch;
  popup->Show();
}

void PopupQuit::OnEnable() {
  // A second run would connect the buttons twice, and one press would answer twice.
  if (bound_) return;
  bound_ = true;
  engine::Node* root = &GetNode();
  RectTransformGroup = UIStation::Find<engine::RectTransform>(root, GroupPath);
  ButtonQuit = UIStation::Find<engine::UiButton>(root, QuitPath);
  ButtonStay = UIStation::Find<engine::UiButton>(root, StayPath);
  ButtonClose = UIStation::Find<engine::UiButton>(root, ClosePath);
  if (ButtonQuit) clicks_.Add(ButtonQuit->OnClick().Connect([this] { Quit(); }));
  // Staying and the close button are one answer, so both lead to Close.
  for (engine::UiButton* close : {ButtonStay, ButtonClose})
    if (close) clicks_.Add(close->OnClick().Connect([this] { Close(); }));
}

void PopupQuit::OnDestroy() {
  clicks_.Clear();
}

void PopupQuit::Show() {
  GUIBase::Show();
  if (RectTransformGroup) ShowPopupScale(RectTransformGroup->GetNode());
}

void PopupQuit::Quit() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  // The platform ends the main loop after this frame; the quit that follows saves the game
  // (GameSystem hears QuitRequested), as closing the window does.
  engine::Log::Info("the player left the game");
  // Without a platform the press does nothing more, and the popup stays open.
  if (engine::IPlatform* platform = engine::Engine::Current().Platform()) platform->Quit();
}

void PopupQuit::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

}  // namespace game
