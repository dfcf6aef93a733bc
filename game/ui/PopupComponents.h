#pragma once

namespace game {

// The popup framework's template types, and each popup class joining its eUI member:
// "UIStation" (setting "appVersion"), "PopupLoading" ("block", "loading"), "PopupSpeedUp"
// ("title", "speedLine"), each popup with "isFullScreen" (true). Paths name children.
void RegisterPopupComponents();

}  // namespace game
