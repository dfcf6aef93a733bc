#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"

namespace engine {

class FontLibrary;
class IRenderer;

// Where a layout lands on screen: layout pixel (x, y) goes to origin + x * xAxis + y * yAxis.
// Axis-aligned UI uses unit axes; world text uses the node's transform through the camera.
struct TextPlacement {
  Vec2 origin;
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 Map(float x, float y) const { return origin + xAxis * x + yAxis * y; }
};

// A text with its settings and icons, laid out and rasterised only when something that shapes it
// changes (text, settings other than colour, icons, box, scale, font map or language), so an
// unchanged text costs nothing per frame. Runs are rasterised white and tinted when drawn, so
// colour and fades reuse the pictures. UI text and world text both draw through one of these.
class TextBlock {
 public:
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& Text() const { return text_; }
  void SetSettings(TextSettings settings) { settings_ = std::move(settings); }
  const TextSettings& Settings() const { return settings_; }
  TextSettings& MutableSettings() { return settings_; }
  void SetIcons(std::vector<SpritePtr> icons) { icons_ = std::move(icons); }
  // Puts one icon in its slot, growing the set (with empty slots) to reach it.
  void SetIcon(std::size_t index, SpritePtr icon);
  const std::vector<SpritePtr>& Icons() const { return icons_; }

  // The layout for a box of boxPx pixels at `scale` pixels per settings unit; redone only when
  // needed. A font error is logged once and gives an empty layout (see Error()).
  const TextLayout& Layout(FontLibrary& fonts, Vec2 boxPx, float scale);
  // Draws the last layout; pictures are made on the first draw after a change (main thread).
  void Draw(IRenderer& renderer, FontLibrary& fonts, const TextPlacement& where, float alpha);
  // Lays out in a screen rectangle (top left, size in pixels) and draws there.
  void DrawInRect(IRenderer& renderer, FontLibrary& fonts, Vec2 topLeft, Vec2 size, float scale,
                  float alpha);

  const std::string& Error() const { return error_; }
  // How often the work was really done; tests check that unchanged texts are free.
  int LayoutCount() const { return layoutCount_; }
  int RasterCount() const { return rasterCount_; }

 private:
  struct Key {
    std::string text;
    TextSettings settings;
    std::vector<SpritePtr> icons;
    int boxW = 0, boxH = 0;
    float scale = 0;
    const FontLibrary* fonts = nullptr;
    std::uint64_t generation = 0;
    bool operator==(const Key&) const;
  };
  void Rasterise(IRenderer& renderer, FontLibrary& fonts);

  std::string text_;
  TextSettings settings_;
  std::vector<SpritePtr> icons_;
  TextLayout layout_;
  std::optional<Key> key_;
  std::vector<std::shared_ptr<Texture>> pictures_;  // one per run
  const IRenderer* picturesFor_ = nullptr;
  bool picturesStale_ = true;
  std::string error_;
  int layoutCount_ = 0, rasterCount_ = 0;
};

}  // namespace engine
