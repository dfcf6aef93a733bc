#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class SceneManager;

// Draws the scenes: first every live IDrawable through the camera, sorted by layer, then order in
// the layer, then scene order (a SortingGroup makes its subtree one unit in that sort); then every
// live IOverlay by its order. Below an overlay that covers the whole screen nothing is drawn (or
// cleared); it is only prepared (IDrawable::Prepare). The caller presents (after taking a
// screenshot, if any: the back buffer is undefined once presented).
void RenderScenes(SceneManager& scenes, const Camera& camera, IRenderer& renderer, Color clear);

}  // namespace engine
