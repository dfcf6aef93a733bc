#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/text/TextContent.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class FontLibrary;

// Text in a UI element's rect. The settings' size is in canvas units; the text is rasterised at
// size times the canvas scale, so it is sharp on every screen. The element's own scale (pop-ins)
// stretches the picture instead of re-rasterising it every frame. Not a raycast target: a label
// on a button leaves the press to the button. Fonts come from FontLibrary::Current().
class UiText : public Component, public IUiGraphic, public TextContent {
 public:
  explicit UiText(std::string text = "", TextSettings settings = {});

  // The layout for this screen rect and canvas scale (pixels from the rect's top left).
  const TextLayout& Layout(FontLibrary& fonts, const UiRect& screenRect, float canvasScale,
                           Vec2 elementScale = {1, 1});

  Node& AlphaNode() const override { return GetNode(); }
  void DrawUi(UiDrawContext& ctx) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
