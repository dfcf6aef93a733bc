#pragma once

namespace game {

// The offline popup's template type "PopupOffline" (settings: the paths "group", "profitGroup",
// "textProfit", "textMaxAway", "buttonGroup", "button2X", "buttonGet"; "profitCurve", the
// swell's keys as [time, value] pairs in time order; "isFullScreen"), and the popup joining its
// eUI member.
void RegisterOfflineComponents();

}  // namespace game
