#pragma once

namespace game {

// The popup framework's template types, and its own popup joining its eUI member: "UIStation"
// (setting "appVersion") and "PopupLoading" ("block", "loading"; "isFullScreen", true). Paths
// name children. A feature's popups join with the feature's own template types.
void RegisterPopupComponents();

}  // namespace game
