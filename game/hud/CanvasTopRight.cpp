/*
 * Opens the settings popup from its button, with a press sound, and keeps the button at the height
 * the screen profile gives; Hook mutes it during a drag.
 */
#include "game/hud/CanvasTopRight.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/presentation/MusicSystem.h"

namespace game {

void CanvasTopRight::Bind() {
  RectTransformOption = Part<engine::RectTransform>(OptionPath);
  ButtonOption = Part<engine::UiButton>(OptionPath);
  Hook(ButtonOption, [] {
    MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
    RaisePopup(eUI::Option);
  });
}

void CanvasTopRight::UpdateDPI(const DpiValue& value) {
  SetY(RectTransformOption, value.ButtonOptionY);
}

}  // namespace game
