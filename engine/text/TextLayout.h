#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/text/FontMap.h"
#include "engine/text/TextSettings.h"

namespace engine {

class FontLibrary;

// A stretch of one line drawn with one face. Boxes are in pixels from the layout box's top left,
// y down; a run's box is the picture SDL_ttf makes of it (font height tall).
struct TextRun {
  std::string text;  // UTF-8, clean (bad bytes already replaced)
  const FontFace* face = nullptr;
  int line = 0;
  PixelRect box;
  int color = -1;  // >= 0: its colour in TextLayout::colors, else the text's own
};

// An inline icon: as tall as the line, as wide as its sprite's aspect makes it (square while its
// slot is still empty, so the text does not jump when the sprite arrives).
struct TextIcon {
  int index = 0;
  int line = 0;
  PixelRect box;
};

struct TextLine {
  PixelRect box;  // from the first run's left to the last one's right, one line height tall
};

// Where everything of a text goes, measured with fonts alone (no renderer is needed).
struct TextLayout {
  int pixelSize = 0;   // the em size the text is rasterised at
  int lineHeight = 0;  // the chain's greatest ascent plus greatest descent
  int ascent = 0;      // from a line's top to its baseline
  std::vector<TextLine> lines;
  std::vector<TextRun> runs;
  std::vector<TextIcon> icons;
  std::vector<Color> colors;              // of the text's colour tags
  PixelRect bounds;                       // around every line
  std::vector<std::string> missingIcons;  // skipped tags, for the caller to report
  std::shared_ptr<const FontMap> map;     // keeps the runs' faces alive
};

// Pixel sizes are kept to this range: a runaway scale must not ask for a giant glyph cache.
inline constexpr int kMaxTextPixelSize = 512;

// Lays a text out in a box of boxPx pixels (0 wide or tall: a point the alignment is taken
// around) at `scale` pixels per settings unit. Each character takes the first face of the chain
// that has it (the first face if none has); a space stays with the face before it, so runs are
// not cut at every word. Wrapping sums glyph advances; runs are then measured whole by SDL_ttf
// (kerning, shaping), so a wrapped line may differ from the sum by a pixel or so. Throws
// FontError for a font the library cannot give.
TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextSettings& settings,
                      std::span<const SpritePtr> icons, Vec2 boxPx, float scale);

}  // namespace engine
