#pragma once

#include <string>
#include <vector>

namespace engine {

// Keeps fontconfig loaded while any user holds one: the first calls FcInit, the last FcFini (so
// the sanitizers see fontconfig's caches freed at exit). Main thread only.
class FontConfigSession {
 public:
  FontConfigSession();
  ~FontConfigSession();
  FontConfigSession(const FontConfigSession&) = delete;
  FontConfigSession& operator=(const FontConfigSession&) = delete;
  static int Users();
};

// What to ask fontconfig for. lang ("ja", "zh-cn", "zh-tw") picks the face of a collection whose
// faces differ by language.
struct SystemFontQuery {
  std::string family;
  std::string style;  // empty: fontconfig's default
  std::string lang;   // empty: none
};

// The face fontconfig chose, with its strings copied out of the pattern.
struct SystemFont {
  std::string file;
  int index = 0;
  std::vector<std::string> families;  // every family name the face carries
  std::string style;
};

// Fontconfig's best match. It always finds something, so the caller checks the family.
SystemFont MatchSystemFont(const SystemFontQuery& query);

// Whether a match is the family that was asked for: one of its names equals the request, or, when
// a language was given, starts with it and a space ("Noto Sans CJK" with "zh-tw" accepts "Noto
// Sans CJK TC", the collection's face for that language). Case is ignored, as fontconfig does.
bool IsRequestedFamily(const SystemFont& match, const SystemFontQuery& query);

}  // namespace engine
