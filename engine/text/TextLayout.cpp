/*
 * Turns marked-up text into pixel positions for lines, runs and icons. LayoutText opens the font
 * chain, parses the text into atoms, measures each atom, breaks them into ranges and places one
 * line per range. Atoms, face indexes and break items share one index, so a range selects the same
 * stretch of all three. The fonts must be opened before measuring, because icon widths depend on
 * the line height.
 */
#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Rounds to the nearest pixel within 1 to kMaxTextPixelSize: size 0.5 at scale 65 is 32.5, so 33.
// The upper limit is applied before rounding, so an infinite size never reaches lround.
int PixelSizeOf(float size, float scale) {
  const float px = size * scale;
  if (!(px >= 1.f)) return 1;  // also NaN
  return static_cast<int>(std::lround(std::min(px, float(kMaxTextPixelSize))));
}

// The chain's fonts at one size, and which of them draws a character.
struct ChainFonts {
  std::vector<const FontFace*> faces;
  std::vector<TTF_Font*> fonts;

  // previous is -1 at the start of the text, after an icon and after a line break, where a space
  // has no face to stay with.
  int FaceFor(char32_t cp, int previous) const {
    if (cp == U' ' && previous >= 0 && TTF_GlyphIsProvided32(fonts[previous], cp)) return previous;
    for (std::size_t i = 0; i < fonts.size(); ++i)
      if (TTF_GlyphIsProvided32(fonts[i], cp)) return static_cast<int>(i);
    return 0;
  }
};

// Keeps the sprite's aspect: a 64 by 32 sprite in a 20 pixel line is 40 wide.
int IconWidth(const SpritePtr& sprite, int lineHeight) {
  if (!sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0) return lineHeight;
  return static_cast<int>(std::lround(float(lineHeight) * sprite->rect.w / sprite->rect.h));
}

// Opens the chain's faces at the layout's size and takes the line metrics from all of them.
ChainFonts OpenChain(FontLibrary& fonts, const FontChain& chain, TextLayout& out) {
  ChainFonts cf;
  int descent = 0;
  for (const FontFace* face : chain.faces) {
    TTF_Font* f = fonts.Open(*face, out.pixelSize);
    cf.faces.push_back(face);
    cf.fonts.push_back(f);
    out.ascent = std::max(out.ascent, TTF_FontAscent(f));
    descent = std::max(descent, -TTF_FontDescent(f));
  }
  out.lineHeight = std::max(out.ascent + descent, 1);
  return cf;
}

// Each atom's face and advance: line breaking needs widths. Icons and line breaks have no face.
struct Measured {
  std::vector<int> faceOf;
  std::vector<BreakItem> items;
};

Measured Measure(const std::vector<TextAtom>& atoms, const ChainFonts& cf,
                 std::span<const SpritePtr> icons, int lineHeight) {
  Measured m{std::vector<int>(atoms.size(), -1), std::vector<BreakItem>(atoms.size())};
  int previous = -1;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    const TextAtom& a = atoms[i];
    if (a.IsIcon()) {
      m.items[i] = {0, IconWidth(icons[a.icon], lineHeight)};
      previous = -1;
      continue;
    }
    m.items[i].cp = a.cp;
    if (a.cp == U'\n') {
      previous = -1;
      continue;
    }
    m.faceOf[i] = previous = cf.FaceFor(a.cp, previous);
    int advance = 0;
    if (TTF_GlyphMetrics32(cf.fonts[m.faceOf[i]], a.cp, nullptr, nullptr, nullptr, nullptr,
                           &advance) == 0)
      m.items[i].advance = advance;
  }
  return m;
}

// Places one line's icons and runs (cut where the face or colour changes) from x = 0, then
// shifts them all for the alignment; returns the line's box.
TextLine PlaceLine(const std::vector<TextAtom>& atoms, const Measured& m, const ChainFonts& cf,
                   const LineRange& range, int l, int lineTop, int boxW, TextAlign align,
                   TextLayout& out) {
  // Remembers where this line's entries start, so the alignment shift below leaves earlier lines
  // alone.
  const std::size_t firstRun = out.runs.size(), firstIcon = out.icons.size();
  int x = 0;
  for (std::size_t i = range.begin; i < range.end;) {
    if (atoms[i].IsIcon()) {
      out.icons.push_back({atoms[i].icon, l, {x, lineTop, m.items[i].advance, out.lineHeight}});
      x += m.items[i].advance;
      ++i;
      continue;
    }
    // A line break has face -1, so the range must not contain one. The loop below takes at least
    // this atom, as face and colour were read from it, so the outer loop moves on.
    const int face = m.faceOf[i], color = atoms[i].color;
    TextRun run;
    run.face = cf.faces[face];
    run.line = l;
    run.color = color;
    for (; i < range.end && !atoms[i].IsIcon() && m.faceOf[i] == face && atoms[i].color == color;
         ++i)
      AppendUtf8(run.text, atoms[i].cp);
    TTF_Font* f = cf.fonts[face];
    int w = 0, h = 0;
    TTF_SizeUTF8(f, run.text.c_str(), &w, &h);
    // Puts all faces on one baseline: a face with ascent 18 in a line with ascent 20 starts 2
    // pixels lower.
    run.box = {x, lineTop + out.ascent - TTF_FontAscent(f), w, TTF_FontHeight(f)};
    x += w;
    out.runs.push_back(std::move(run));
  }
  int offset = 0;
  // In a box of width 0 a 100 pixel line moves by -50 when centred and by -100 when right-aligned,
  // so it sits around x = 0.
  if (align == TextAlign::Center) offset = (boxW - x) / 2;
  if (align == TextAlign::Right) offset = boxW - x;
  for (std::size_t r = firstRun; r < out.runs.size(); ++r) out.runs[r].box.x += offset;
  for (std::size_t k = firstIcon; k < out.icons.size(); ++k) out.icons[k].box.x += offset;
  return {{offset, lineTop, x, out.lineHeight}};
}

// Around every line, from the text's top.
PixelRect Bounds(const std::vector<TextLine>& lines, int top) {
  if (lines.empty()) return {};
  int minX = lines[0].box.x, maxX = minX + lines[0].box.w;
  for (const TextLine& line : lines) {
    minX = std::min(minX, line.box.x);
    maxX = std::max(maxX, line.box.x + line.box.w);
  }
  // The last line is also the lowest, because line offsets never decrease.
  const PixelRect& last = lines.back().box;
  return {minX, top, maxX - minX, last.y + last.h - top};
}

}  // namespace

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextSettings& settings,
                      std::span<const SpritePtr> icons, Vec2 boxPx, float scale) {
  TextLayout out;
  out.map = fonts.Map();
  out.pixelSize = PixelSizeOf(settings.size, scale);
  const ChainFonts cf = OpenChain(fonts, fonts.Chain(settings.font), out);

  // Icon atoms only get indexes below the count passed here, which keeps the icon lookup in
  // Measure within the span.
  ParsedText parsed = ParseMarkup(text, icons.size());
  out.missingIcons = std::move(parsed.missingIcons);
  out.colors = std::move(parsed.colors);
  const Measured measured = Measure(parsed.atoms, cf, icons, out.lineHeight);

  std::optional<int> wrapWidth;
  if (settings.wrap && boxPx.x > 0) wrapWidth = static_cast<int>(std::lround(boxPx.x));
  const std::vector<LineRange> ranges = BreakLines(measured.items, wrapWidth);

  // Line tops are rounded one by one, so spacing errors do not add up down the text.
  const float lineStep = float(out.lineHeight) * std::max(settings.lineSpacing, 0.f);
  // With line height 27 and spacing 1.25 the step is 33.75, so the lines start at 0, 34, 68 and
  // 101; a step rounded beforehand would put the fourth at 102.
  auto lineOffset = [&](std::size_t l) {
    return static_cast<int>(std::lround(float(l) * lineStep));
  };
  const int boxW = static_cast<int>(std::lround(std::max(boxPx.x, 0.f)));
  const int boxH = static_cast<int>(std::lround(std::max(boxPx.y, 0.f)));
  // The last line counts with its full height whatever the spacing: three such lines take 68 + 27
  // = 95.
  const int total = ranges.empty() ? 0 : out.lineHeight + lineOffset(ranges.size() - 1);
  int top = 0;
  // Text taller than the box gets a negative top and spills over both edges: 95 in a box of 60
  // starts at -17.
  if (settings.verticalAlign == TextVerticalAlign::Middle) top = (boxH - total) / 2;
  if (settings.verticalAlign == TextVerticalAlign::Bottom) top = boxH - total;

  for (std::size_t l = 0; l < ranges.size(); ++l)
    out.lines.push_back(PlaceLine(parsed.atoms, measured, cf, ranges[l], int(l),
                                  top + lineOffset(l), boxW, settings.align, out));
  out.bounds = Bounds(out.lines, top);
  return out;
}

}  // namespace engine
