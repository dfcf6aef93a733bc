#pragma once

namespace game {

// Template types "PopupOption", "PopupQuit" and "PopupRate" (settings: the parts' paths) and the
// three popups' members.
void RegisterSettingsComponents();

}  // namespace game
