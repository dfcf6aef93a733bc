/*
 * Asks fontconfig for the font nearest to a family, style and language, and judges whether the
 * answer is really the family requested. Sessions are counted in one plain global, which starts
 * fontconfig for the first holder and shuts it down after the last. A caller matching many faces
 * should hold a session around the calls, or each match may load fontconfig anew.
 */
#include "engine/text/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

int g_users = 0;

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
// UTF-8 names can be.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

FontConfigSession::FontConfigSession() {
  if (g_users++ == 0) FcInit();
}

FontConfigSession::~FontConfigSession() {
  if (--g_users == 0) FcFini();
}

int FontConfigSession::Users() {
  return g_users;
}

SystemFont MatchSystemFont(const SystemFontQuery& query) {
  // Declared first so that it ends last: both patterns are destroyed before a possible FcFini.
  FontConfigSession session;
  SystemFont out;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return out;
  auto add = [&](const char* key, const std::string& value) {
    if (!value.empty())
      FcPatternAddString(pattern, key, reinterpret_cast<const FcChar8*>(value.c_str()));
  };
  add(FC_FAMILY, query.family);
  add(FC_STYLE, query.style);
  add(FC_LANG, query.lang);
  // Configuration rules and then defaults must be applied to the pattern before FcFontMatch, as
  // fontconfig requires.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    // The strings belong to the pattern: copy them before it goes.
    FcChar8* s = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch)
      out.file = reinterpret_cast<const char*>(s);
    if (FcPatternGetString(match, FC_STYLE, 0, &s) == FcResultMatch)
      out.style = reinterpret_cast<const char*>(s);
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &s) == FcResultMatch; ++n)
      out.families.emplace_back(reinterpret_cast<const char*>(s));
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return out;
}

bool IsRequestedFamily(const SystemFont& match, const SystemFontQuery& query) {
  const std::string want = Lower(query.family);
  for (const std::string& f : match.families) {
    const std::string have = Lower(f);
    if (have == want) return true;
    // "Noto Sans CJK" has 13 characters, so "Noto Sans CJK TC" passes with a space at position 13,
    // while "Noto Sans CJKX" does not.
    if (!query.lang.empty() && have.size() > want.size() &&
        have.compare(0, want.size(), want) == 0 && have[want.size()] == ' ')
      return true;
  }
  return false;
}

}  // namespace engine
