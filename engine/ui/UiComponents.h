#pragma once

namespace engine {

// Registers the UI toolkit's components with the template registry under the names templates
// use: "Canvas", "RectTransform", "UiImage", "UiButton", "UiSlider", "UiScrollView". Call once at
// start-up, before the first template loads.
void RegisterUiComponents();

}  // namespace engine
