/*
 * Shows the settings popup and carries out its buttons. PopShow waits for the popup's canvas and
 * shows it; the first OnEnable finds the parts by their paths and connects the clicks. The
 * preferences hold the truth about muting: a switch goes through MusicSystem, and Tint then reads
 * the preferences again to colour both rows. A part that was not found stays null and is passed
 * over wherever it is used.
 */
#include "game/settings/PopupOption.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/services/DebugMode.h"
#include "game/services/InAppReviewSystem.h"
#include "game/settings/DebugCheats.h"
#include "game/tables/LocalizationTable.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

void TintRow(const std::array<engine::UiImage*, 2>& images, engine::UiText* state, bool muted) {
  const engine::Color colour =
      muted ? Common::HexToColor(PopupOption::DARK_HEX).ToColor() : engine::Color::Hex(0xffffff);
  for (engine::UiImage* image : images)
    if (image) image->SetColor(colour);
  if (state)
    state->SetText(ResourceStation::Table<LocalizationTable>().LocalizationText(
        muted ? "Option_Off" : "Option_On"));
}

}  // namespace

engine::Task<void> PopupOption::PopShow(PopupArgs) {
  auto fetch = UIStation::Canvas<PopupOption>();
  PopupOption* popup = co_await fetch;
  popup->Show();
}

void PopupOption::OnEnable() {
  // OnEnable can run again when the popup reopens. Without this guard the clicks would be
  // connected twice, and one press would switch the music off and on again.
  if (bound_) return;
  bound_ = true;
  engine::Node* root = &GetNode();
  popupGroup = UIStation::Find<engine::RectTransform>(root, GroupPath);
  BGM = {UIStation::Find<engine::UiImage>(root, MusicIconPath),
         UIStation::Find<engine::UiImage>(root, MusicTogglePath)};
  Sound = {UIStation::Find<engine::UiImage>(root, SoundIconPath),
           UIStation::Find<engine::UiImage>(root, SoundTogglePath)};
  TextBGMState = UIStation::Find<engine::UiText>(root, MusicStatePath);
  TextSoundState = UIStation::Find<engine::UiText>(root, SoundStatePath);
  ButtonRateUs = UIStation::Find<engine::UiButton>(root, RatePath);
  ButtonClose = UIStation::Find<engine::UiButton>(root, ClosePath);
  ButtonCheat = UIStation::Find<engine::UiButton>(root, CheatPath);
  auto hook = [this](engine::UiButton* button, auto onClick) {
    if (button) clicks_.Add(button->OnClick().Connect(onClick));
  };
  hook(UIStation::Find<engine::UiButton>(root, MusicTogglePath), [this] { SwitchBGM(); });
  hook(UIStation::Find<engine::UiButton>(root, SoundTogglePath), [this] { SwitchSound(); });
  hook(ButtonRateUs, [this] { RateUs(); });
  hook(ButtonClose, [this] { Close(); });
  // A player's game has no such spot at all: not hidden, gone.
  if (ButtonCheat) {
    ButtonCheat->GetNode().SetActive(DebugMode::CanCheat());
    // The click is connected only where cheats are allowed, and the cheat itself checks once more.
    if (DebugMode::CanCheat()) hook(ButtonCheat, [] { DebugCheats::CloneAllDifferent(); });
  }
  Tint();
}

void PopupOption::OnDestroy() {
  clicks_.Clear();
}

void PopupOption::Tint() {
  TintRow(BGM, TextBGMState, PlayerPrefsSystem::IsMuteBGM());
  TintRow(Sound, TextSoundState, PlayerPrefsSystem::IsMuteSound());
}

void PopupOption::SwitchBGM() {
  // The new state is the opposite of the stored one: a muted channel is set to false. The change
  // must come before Tint, which takes no argument and reads the preference back.
  MusicSystem::Instance().SetBGMMute(!PlayerPrefsSystem::IsMuteBGM());
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  Tint();
}

void PopupOption::SwitchSound() {
  MusicSystem::Instance().SetSoundMute(!PlayerPrefsSystem::IsMuteSound());
  // After the change: silent when the effects were just switched off.
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  Tint();
}

void PopupOption::RateUs() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  // Going to the page from the settings is not an answer to the rate popup's question.
  InAppReviewSystem::OpenStorePage();
}

void PopupOption::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupOption::Show() {
  GUIBase::Show();
  // The rows are coloured at each showing, as OnEnable does it just the first time and the
  // preferences may have changed since.
  Tint();
  if (popupGroup) ShowPopupScale(popupGroup->GetNode());
}

void PopupOption::Hide() {
  // Hidden twice (the back key, then the button), it leaves the line once.
  if (!IsOpen()) return;
  GUIBase::Hide();
  // Leaving the line comes after the base has closed the popup. The station is looked up with Find
  // and may be null, in which case there is no line to leave.
  if (UIStation* station = UIStation::Find()) station->RemoveAction(kUI);
}

}  // namespace game
