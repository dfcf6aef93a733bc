#pragma once

namespace game {

// Template types "PopupOption", "PopupQuit" and "PopupRate" (settings: the parts' paths), the
// three popups' members, and "MoneyCheat" (no settings), the developers' spot on the main screen.
void RegisterSettingsComponents();

}  // namespace game
