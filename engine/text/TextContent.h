#pragma once

#include <string>
#include <vector>

#include "engine/text/TextBlock.h"
#include "engine/text/TextIcons.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

class FontLibrary;

// What world text and UI text share: the laid-out text block, its icon set arriving by address,
// the fade alpha, and the font library looked up when drawing.
class TextContent : public IAlphaTarget {
 public:
  void SetText(std::string text) { block_.SetText(std::move(text)); }
  const std::string& Text() const { return block_.Text(); }
  void SetSettings(TextSettings s) { block_.SetSettings(std::move(s)); }
  const TextSettings& Settings() const { return block_.Settings(); }
  void SetColor(Color c) { block_.MutableSettings().color = c; }
  void SetIcons(std::vector<SpritePtr> icons);
  // Loads the icon set by sprite address (or by name in an atlas); each icon shows on arrival.
  void LoadIcons(const std::vector<std::string>& names, const std::string& atlas = "");
  TextBlock& Block() { return block_; }

  float GetAlpha() const override { return alpha_; }
  void SetAlpha(float alpha) override;

 protected:
  TextContent(std::string text, TextSettings settings);
  // The font library to draw with; without one, logs once ("<what> "<text>" not drawn...") and
  // gives null.
  FontLibrary* FontsForDrawing(const char* what);
  // For the owner's OnDestroy: stops icon loads and the fades aimed at this text.
  void ReleaseText();

  TextBlock block_;
  float alpha_ = 1.f;

 private:
  TextIconLoads iconLoads_;
  bool warnedNoFonts_ = false;
};

}  // namespace engine
