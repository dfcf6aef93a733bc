#pragma once

namespace game {

// The main screen's own controls by template name: "CanvasMain", the groups of no feature
// "CanvasTop", "CanvasTopLeft", "CanvasTopRight", "CanvasBottomRight" (each with the paths of its
// parts), and the scroll lists' "Button_Stan" and "DragScroll_Stan". The quick-buy's bar and the
// speed boost's button register with their features.
void RegisterHudComponents();

}  // namespace game
