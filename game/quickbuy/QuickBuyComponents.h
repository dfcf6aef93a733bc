#pragma once

namespace game {

// The quick-buy's template types: its bottom bar "CanvasBottom" (settings "buy", "price", "shop",
// "shopMark") and the board-full notice "PopupNoSpace" ("group", "close", "ok"; "isFullScreen",
// true), which joins its eUI member. Paths name children.
void RegisterQuickBuyComponents();

}  // namespace game
