#pragma once

namespace engine {

// Registers the engine's own components as template types:
//   "ColorRect"      size [w, h] (required), color "#rrggbb[aa]" (white), layer ("Default"), order
//   (0) "BoxCollider2D"  size [w, h] ([1, 1]), offset [x, y] ([0, 0]), trigger (false)
//   "SortingGroup"   layer ("Default"), order (0)
// Calling it again is harmless.
void RegisterCoreComponents();

}  // namespace engine
