/*
 * Picks the faces for a logical font in the current language and opens them as SDL_ttf fonts.
 * Chain looks the name up in the map that SetMap or UseMap put in place; Open then turns a face
 * into a handle, cached by file and face index. A new map or language takes the next number from a
 * counter shared by the libraries, which makes cached layouts out of date.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Kept in order of construction, so the last entry is the newest library.
std::vector<FontLibrary*>& Live() {
  static std::vector<FontLibrary*> live;
  return live;
}
// Shared by every library, so a new library never repeats an older one's generation.
std::uint64_t g_generation = 0;

}  // namespace

FontLibrary::FontLibrary() : generation_(++g_generation) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
  Live().push_back(this);
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL_ttf is still up, so this comes before TTF_Quit.
  for (auto& [_, open] : fonts_) TTF_CloseFont(open.font);
  if (ttfReady_) TTF_Quit();
  auto& live = Live();
  live.erase(std::find(live.begin(), live.end(), this));
}

FontLibrary* FontLibrary::Current() {
  return Live().empty() ? nullptr : Live().back();
}

Task<void> FontLibrary::UseMap(AssetStore& store, std::string address) {
  // If the load throws, SetMap is not reached and the previous map stays in use.
  std::shared_ptr<const FontMap> map = co_await store.Load<FontMap>(address);
  SetMap(std::move(map));
}

void FontLibrary::SetMap(std::shared_ptr<const FontMap> map) {
  map_ = std::move(map);
  generation_ = ++g_generation;
}

void FontLibrary::SetLanguage(std::string_view language) {
  std::string normal = NormalizeLanguage(language);
  // Compared after normalising, so "zh_TW" set over "zh-tw" keeps the generation and the cached
  // layouts.
  if (normal == language_) return;
  language_ = std::move(normal);
  generation_ = ++g_generation;
}

const FontChain& FontLibrary::Chain(std::string_view logicalName) const {
  if (!map_) throw FontError("font '" + std::string(logicalName) + "': no font map is loaded");
  return map_->Chain(logicalName, language_);
}

TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) {
  auto key = std::make_pair(face.file, face.index);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    OpenFace& open = it->second;
    if (open.pixelSize != pixelSize) {
      if (TTF_SetFontSize(open.font, pixelSize) != 0)
        throw FontError("font file " + face.file + " (face " + std::to_string(face.index) +
                        ") could not be set to " + std::to_string(pixelSize) +
                        " pixels: " + TTF_GetError());
      // Recorded only after SDL_ttf accepted the size, so a failed change is tried again on the
      // next call.
      open.pixelSize = pixelSize;
    }
    return open.font;
  }
  if (!ttfReady_) throw FontError("font file " + face.file + ": SDL_ttf is not available");
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (!font)
    throw FontError("font file " + face.file + " (face " + std::to_string(face.index) +
                    ") could not be opened: " + TTF_GetError());
  fonts_.emplace(key, OpenFace{font, pixelSize});
  return font;
}

}  // namespace engine
