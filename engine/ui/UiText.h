#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextIcons.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class FontLibrary;

// Text in a UI element's rect. The settings' size is in canvas units; the text is rasterised at
// size times the canvas scale, so it is sharp on every screen. The element's own scale (pop-ins)
// stretches the picture instead of re-rasterising it every frame. Not a raycast target: a label
// on a button leaves the press to the button. Fonts come from FontLibrary::Current().
class UiText : public Component, public IUiGraphic, public IAlphaTarget {
 public:
  explicit UiText(std::string text = "", TextSettings settings = {});

  void SetText(std::string text) { block_.SetText(std::move(text)); }
  const std::string& Text() const { return block_.Text(); }
  void SetSettings(TextSettings s) { block_.SetSettings(std::move(s)); }
  const TextSettings& Settings() const { return block_.Settings(); }
  void SetColor(Color c) { block_.MutableSettings().color = c; }
  void SetIcons(std::vector<SpritePtr> icons);
  void LoadIcons(const std::vector<std::string>& names, const std::string& atlas = "");

  // The layout for this screen rect and canvas scale (pixels from the rect's top left).
  const TextLayout& Layout(FontLibrary& fonts, const UiRect& screenRect, float canvasScale,
                           Vec2 elementScale = {1, 1});
  TextBlock& Block() { return block_; }

  float GetAlpha() const override { return alpha_; }
  void SetAlpha(float alpha) override;
  Node& AlphaNode() const override { return GetNode(); }
  void DrawUi(UiDrawContext& ctx) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  TextBlock block_;
  TextIconLoads iconLoads_;
  float alpha_ = 1.f;
  bool warnedNoFonts_ = false;
};

}  // namespace engine
