/*
 * Caches a text's layout and its rasterised pictures, and draws them with the current colour and
 * fade. Layout compares the inputs with the key of the last run and, if they differ, lays the text
 * out again and marks the pictures stale. Draw remakes stale pictures through Rasterise, then
 * draws the text runs and after them the icons. Draw does not look at changed text or settings
 * other than colour, so Layout must come first; DrawInRect makes both calls in that order.
 */
#include "engine/text/TextBlock.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

// Multiplies the colour's own alpha by a fade clamped to 0..1: alpha 255 at 0.5 gives 127.5,
// rounded to 128.
Color Tinted(Color c, float alpha) {
  const float a = std::clamp(alpha, 0.f, 1.f) * float(c.a);
  c.a = static_cast<std::uint8_t>(std::lround(a));
  return c;
}

// Colour is left out on purpose: it is applied when drawing.
bool SameLayout(const TextSettings& a, const TextSettings& b) {
  // A new setting that affects line breaks or positions must be compared here too, or changing it
  // would leave the old layout on screen.
  return a.font == b.font && a.size == b.size && a.align == b.align &&
         a.verticalAlign == b.verticalAlign && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

}  // namespace

bool TextBlock::Key::operator==(const Key& o) const {
  return text == o.text && SameLayout(settings, o.settings) && icons == o.icons && boxW == o.boxW &&
         boxH == o.boxH && scale == o.scale && fonts == o.fonts && generation == o.generation;
}

void TextBlock::SetIcon(std::size_t index, SpritePtr icon) {
  if (icons_.size() <= index) icons_.resize(index + 1);
  icons_[index] = std::move(icon);
}

const TextLayout& TextBlock::Layout(FontLibrary& fonts, Vec2 boxPx, float scale) {
  // The box is compared in whole pixels, so 199.8 and 200.3 both count as 200 and a tiny change
  // does not cause a new layout. The scale is compared exactly.
  const int boxW = static_cast<int>(std::lround(boxPx.x));
  const int boxH = static_cast<int>(std::lround(boxPx.y));
  // Asked every frame: an unchanged text is recognised in place, without copying its key.
  if (key_ && key_->boxW == boxW && key_->boxH == boxH && key_->scale == scale &&
      key_->fonts == &fonts && key_->generation == fonts.Generation() && key_->text == text_ &&
      SameLayout(key_->settings, settings_) && key_->icons == icons_)
    return layout_;
  Key key{text_, settings_, icons_, boxW, boxH, scale, &fonts, fonts.Generation()};
  ++layoutCount_;
  picturesStale_ = true;
  try {
    // Uses the rounded box from the key, not boxPx, so the same key cannot stand for two different
    // layouts.
    layout_ =
        LayoutText(fonts, text_, settings_, icons_, {float(key.boxW), float(key.boxH)}, scale);
    error_.clear();
    for (const std::string& tag : layout_.missingIcons)
      Log::Warning("text \"" + text_ + "\": no icon for " + tag + " (it has " +
                   std::to_string(icons_.size()) + ")");
  } catch (const FontError& e) {
    layout_ = TextLayout{};
    error_ = e.what();
    Log::Error("text \"" + text_ + "\": " + error_);
  }
  // Stored after a FontError as well, so a broken font is not retried and logged on each frame,
  // but only once an input or the font generation changes.
  key_ = std::move(key);
  return layout_;
}

// Builds pictures_ in step with layout_.runs, one slot per run. A run that is blank or fails still
// gets a null slot, because Draw uses the same index for both lists.
void TextBlock::Rasterise(IRenderer& renderer, FontLibrary& fonts) {
  ++rasterCount_;
  pictures_.clear();
  pictures_.reserve(layout_.runs.size());
  for (const TextRun& run : layout_.runs) {
    std::shared_ptr<Texture> picture;
    try {
      // An all-space run has no picture to make (SDL_ttf refuses a zero-width text).
      if (run.box.w > 0 && run.text.find_first_not_of(' ') != std::string::npos) {
        // One handle serves a face at all sizes, so the run is rendered straight after Open,
        // before another text can ask for a different size.
        TTF_Font* font = fonts.Open(*run.face, layout_.pixelSize);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), {255, 255, 255, 255});
        if (surface) {
          picture = renderer.CreateTexture(surface);
          SDL_FreeSurface(surface);
        } else {
          Log::Error("text run \"" + run.text + "\" could not be drawn: " + TTF_GetError());
        }
      }
    } catch (const FontError& e) {
      Log::Error(e.what());
    }
    pictures_.push_back(std::move(picture));
  }
  // Remembers who owns the textures, so drawing with a renderer that has another owner makes the
  // pictures again.
  picturesFor_ = &renderer.TextureOwner();
  // Cleared even if some runs failed; they stay blank rather than being tried and logged at each
  // draw.
  picturesStale_ = false;
}

void TextBlock::Draw(IRenderer& renderer, FontLibrary& fonts, const TextPlacement& at,
                     float alpha) {
  if (picturesStale_ || picturesFor_ != &renderer.TextureOwner()) Rasterise(renderer, fonts);
  const Color textTint = Tinted(settings_.color, alpha);
  // This skips the icons too, whose fade comes from the same two alphas.
  if (textTint.a == 0) return;
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (std::size_t i = 0; i < layout_.runs.size(); ++i) {
    const Texture* picture = pictures_[i].get();
    if (!picture) continue;
    const TextRun& run = layout_.runs[i];
    const PixelRect& b = run.box;
    // A coloured stretch keeps its colour; the text's fade and alpha still reach it.
    const Color tint =
        run.color < 0 ? textTint
                      : Tinted(layout_.colors[std::size_t(run.color)], float(textTint.a) / 255.f);
    // The picture's own size, in case SDL_ttf's surface differs from the measured box.
    const float w = float(picture->Width()), h = float(picture->Height());
    // Corners go clockwise from the top left in layout pixels, and kQuad splits them into two
    // triangles along the diagonal from 0 to 2. Mapping each corner separately lets world text
    // turn and scale.
    const Vertex v[4] = {{at.Map(b.x, b.y), tint, {0, 0}},
                         {at.Map(b.x + w, b.y), tint, {1, 0}},
                         {at.Map(b.x + w, b.y + h), tint, {1, 1}},
                         {at.Map(b.x, b.y + h), tint, {0, 1}}};
    renderer.DrawGeometry(picture, v, kQuad);
  }
  // Icons keep their own colours; only the fade reaches them.
  const Color iconTint = Tinted(Color{}, alpha * float(settings_.color.a) / 255.f);
  for (const TextIcon& icon : layout_.icons) {
    // The icon set the layout was made with: icons_ may have changed since.
    const SpritePtr& sprite = key_->icons[icon.index];
    // A slot grown by SetIcon may be empty; its place in the layout is then left blank.
    if (!sprite) continue;
    const PixelRect& b = icon.box;
    // Unlike the text quads, these corners start at the bottom left, then go bottom right, top
    // right and top left.
    const Vec2 corners[4] = {at.Map(b.x, b.y + b.h), at.Map(b.x + b.w, b.y + b.h),
                             at.Map(b.x + b.w, b.y), at.Map(b.x, b.y)};
    DrawSpriteQuad(renderer, *sprite, corners, iconTint);
  }
}

void TextBlock::DrawInRect(IRenderer& renderer, FontLibrary& fonts, Vec2 topLeft, Vec2 size,
                           float scale, float alpha) {
  Layout(fonts, size, scale);
  // Whole pixels keep glyph edges sharp.
  Draw(renderer, fonts, {{std::round(topLeft.x), std::round(topLeft.y)}}, alpha);
}

}  // namespace engine
