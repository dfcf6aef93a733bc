#pragma once

namespace game {

// The speed boost's template types: its button's group "CanvasBottomLeft" (settings "speedUp",
// "icon", "time", "timeText") and the flourish "PopupSpeedUp" ("title", "speedLine";
// "isFullScreen", true), which joins its eUI member. Paths name children.
void RegisterBoostComponents();

}  // namespace game
