/*
 * Feeds a text block with its words, look and icons, and stops the work still aimed at it when its
 * owner is destroyed.
 */
#include "engine/text/TextContent.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"

namespace engine {

TextContent::TextContent(std::string text, TextSettings settings) {
  block_.SetText(std::move(text));
  block_.SetSettings(std::move(settings));
}

void TextContent::SetIcons(std::vector<SpritePtr> icons) {
  // Loads still running would otherwise put their sprites into the new set.
  iconLoads_.Cancel();
  block_.SetIcons(std::move(icons));
}

void TextContent::LoadIcons(const std::vector<std::string>& names, const std::string& atlas) {
  // One empty slot per name comes first, so each index the callback passes has its place before a
  // load can finish.
  block_.SetIcons(std::vector<SpritePtr>(names.size()));
  iconLoads_.Start(names, atlas,
                   [this](std::size_t i, SpritePtr s) { block_.SetIcon(i, std::move(s)); });
}

void TextContent::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.f, 1.f);
}

FontLibrary* TextContent::FontsForDrawing(const char* what) {
  FontLibrary* fonts = FontLibrary::Current();
  if (!fonts && !warnedNoFonts_) {
    Log::Error(std::string(what) + " \"" + Text() + "\" not drawn: no font library");
    warnedNoFonts_ = true;
  }
  return fonts;
}

void TextContent::ReleaseText() {
  iconLoads_.Cancel();
  if (Engine::HasCurrent()) Tweens().KillTarget(static_cast<IAlphaTarget*>(this));
}

}  // namespace engine
