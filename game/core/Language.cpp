/*
 * Converts languages to and from their stored names through one shared table, and picks a text
 * language by splitting the first device locale into lowercase parts.
 */
#include "game/core/Language.h"
#include "game/core/EnumNames.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The parameter is unsigned char because std::tolower is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

}  // namespace

constexpr NamedValue<eLanguage> kLanguageNames[] = {{eLanguage::EN, "EN"},
                                                    {eLanguage::ZH_TW, "ZH_TW"},
                                                    {eLanguage::ZH_CH, "ZH_CH"},
                                                    {eLanguage::JP, "JP"}};

std::string_view LanguageName(eLanguage language) {
  return NameIn(kLanguageNames, language, "EN");
}

std::optional<eLanguage> ParseLanguage(std::string_view name) {
  return ValueIn(kLanguageNames, name);
}

eLanguage LanguageForLocales(const std::vector<std::string>& locales) {
  if (locales.empty()) return eLanguage::EN;
  // "zh_Hans_CN", "zh-TW", "ja_JP.UTF-8": the language, then script and region parts.
  std::vector<std::string> parts;
  const std::string locale = Lower(locales.front());
  // The <= lets an empty locale still yield one empty part, so parts.front() below is valid; end +
  // 1 after the last part ends the loop. "zh_Hans_CN" gives zh, hans, cn.
  for (std::size_t start = 0; start <= locale.size();) {
    const std::size_t end = std::min(locale.find_first_of("_-.@", start), locale.size());
    parts.push_back(locale.substr(start, end - start));
    start = end + 1;
  }
  if (parts.front() == "ja") return eLanguage::JP;
  if (parts.front() != "zh") return eLanguage::EN;
  for (const std::string& part : parts)
    if (part == "hans" || part == "cn" || part == "sg") return eLanguage::ZH_CH;
  // Chinese with no simplified marker lands here: "zh_TW", "zh_HK" or a bare "zh".
  return eLanguage::ZH_TW;
}

}  // namespace game
