#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class SceneManager;

// Draws every live drawable of the scenes through the camera: by sorting layer, then order in the
// layer, then scene order. The caller presents (after taking a screenshot, if any: the back
// buffer is undefined once presented).
void RenderScenes(SceneManager& scenes, const Camera& camera, IRenderer& renderer, Color clear);

}  // namespace engine
