#pragma once

namespace game {

// The main screen's controls by template name: "CanvasMain", its groups "CanvasTop",
// "CanvasTopLeft", "CanvasTopRight", "CanvasBottom", "CanvasBottomLeft", "CanvasBottomRight"
// (each with the paths of its parts), and the scroll lists' "Button_Stan" and "DragScroll_Stan".
void RegisterHudComponents();

}  // namespace game
