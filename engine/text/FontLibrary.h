#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Task.h"
#include "engine/text/FontMap.h"
#include "engine/text/SystemFonts.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class AssetStore;

// The game's fonts: the font map in use, the text language, and SDL_ttf fonts opened once per
// face (file, face index) and set to each text's size as it is used. It holds SDL_ttf and
// fontconfig open while it lives (both are reference-counted, so several libraries, as in tests,
// may live at once). The newest live library is Current(); text components reach it there when they
// draw. Main thread only.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The newest live library, or null.
  static FontLibrary* Current();

  // Loads a font map by address through the store (RegisterFontMapLoader first) and uses it; the
  // task fails with the map's error.
  Task<void> UseMap(AssetStore& store, std::string address);
  void SetMap(std::shared_ptr<const FontMap> map);
  const std::shared_ptr<const FontMap>& Map() const { return map_; }

  // The text language picks "Name@lang" chains; "" or any other language the plain ones.
  void SetLanguage(std::string_view language);
  const std::string& Language() const { return language_; }

  // The chain of a logical font in the current language. Throws FontError naming it (or saying
  // that no map is loaded).
  const FontChain& Chain(std::string_view logicalName) const;

  // The face's open font, set to a pixel size (the em size). A face is opened once and resized
  // on demand: each open of a large face (the CJK ones) holds megabytes of its tables, so one
  // per size would cost that again for every text size on screen. Use the font before asking
  // for the same face at another size. Throws FontError naming the file when SDL_ttf cannot
  // open it or set the size.
  TTF_Font* Open(const FontFace& face, int pixelSize);
  std::size_t OpenFontCount() const { return fonts_.size(); }

  // Changes whenever the map or the language does, so cached layouts know to redo themselves.
  std::uint64_t Generation() const { return generation_; }

 private:
  FontConfigSession fontconfig_;
  bool ttfReady_ = false;
  std::shared_ptr<const FontMap> map_;
  std::string language_;
  struct OpenFace {
    TTF_Font* font;
    int pixelSize;
  };
  std::map<std::pair<std::string, int>, OpenFace> fonts_;
  std::uint64_t generation_;
};

}  // namespace engine
