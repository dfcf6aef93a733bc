#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;

// A font that cannot be found or used; the message names the map, the logical name or the family.
struct FontError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One system face, as the map asks for it and as fontconfig resolved it.
struct FontFace {
  std::string name;    // the map's name for it
  std::string family;  // as asked
  std::string style;
  std::string lang;
  std::string file;            // resolved
  int index = 0;               // face in a collection (.ttc)
  std::string resolvedFamily;  // the family name fontconfig matched
};

// A logical font: faces tried in order for each character (SDL_ttf has no fallback of its own).
struct FontChain {
  std::string name;
  std::vector<const FontFace*> faces;
};

// Logical font names to system fonts, from a font map asset (ext::kFontMap):
//
//   { "faces": { "Rounded": { "family": "Comfortaa", "style": "Bold" },
//                "SansTC":  { "family": "Noto Sans CJK", "lang": "zh-tw" } },
//     "fonts": { "Display": ["Rounded", "SansJA"], "Display@zh-tw": ["Rounded", "SansTC"] } }
//
// A face has "family" (required), "style", "lang" (fontconfig language, picks the face of a
// collection) and "index" (forces a collection face; normally fontconfig's choice is better).
// "Name@lang" is the chain used for that language; other languages use plain "Name". Every face is
// resolved when the map is read, so a missing family fails the load, naming it.
class FontMap {
 public:
  // Reads map text; `source` names it in errors. Throws FontError.
  static std::shared_ptr<const FontMap> Parse(std::string_view text, std::string source);

  const std::string& Source() const { return source_; }
  // The chain for a logical name in a language ("en", "ja", "zh-cn", "zh-tw"; case and '_' are
  // forgiven). Throws FontError naming the name and the map when it has neither variant.
  const FontChain& Chain(std::string_view name, std::string_view language = "") const;
  bool Has(std::string_view name) const { return chains_.count(std::string(name)) > 0; }
  const FontFace* Face(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::string source_;
  std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces_;
  std::map<std::string, FontChain, std::less<>> chains_;
};

// "zh_TW" → "zh-tw".
std::string NormalizeLanguage(std::string_view language);

// Lets the asset store load font maps by address ("Fonts/Default.fonts.json").
void RegisterFontMapLoader(AssetStore& store);

}  // namespace engine
