#pragma once

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/GUIBase.h"

namespace engine {
class RectTransform;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The settings: music and sound effects on and off (kept in the preferences; a channel that is
// off shows its row grey and its switch reads "Off"), the store page to rate the game (which
// does not count as having rated it), and, only where the developers' cheats are allowed, a
// hidden spot that fills the board with one hamster of every level. Lined up by the main
// screen's settings button.
class PopupOption : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::Option;
  static constexpr const char* DARK_HEX = "B2B2B2";  // the tint of a channel that is off

  static engine::Task<void> PopShow(PopupArgs parameters);

  std::string GroupPath = "Group", MusicIconPath = "Group/Music/Icon",
              MusicTogglePath = "Group/Music/Toggle", MusicStatePath = "Group/Music/Toggle/Text",
              SoundIconPath = "Group/Sound/Icon", SoundTogglePath = "Group/Sound/Toggle",
              SoundStatePath = "Group/Sound/Toggle/Text", RatePath = "Group/Rate",
              ClosePath = "Group/Close", CheatPath = "Group/Cheat";

  engine::RectTransform* popupGroup = nullptr;
  // The icon and the switch of each channel, tinted together; the switch (element 1) is
  // pressed.
  std::array<engine::UiImage*, 2> BGM{}, Sound{};
  engine::UiText* TextBGMState = nullptr;
  engine::UiText* TextSoundState = nullptr;
  engine::UiButton* ButtonRateUs = nullptr;
  engine::UiButton* ButtonClose = nullptr;
  engine::UiButton* ButtonCheat = nullptr;

  void Show() override;
  void Hide() override;
  void SwitchBGM();
  void SwitchSound();
  void RateUs();
  void Close();
  // Both rows as the preferences say.
  void Tint();

 protected:
  // The parts are found when the popup is first switched on (their components exist by then).
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool bound_ = false;
  engine::HandleBag clicks_;
};

}  // namespace game
