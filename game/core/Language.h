#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The languages of the game's texts; the names are stored in the preferences.
enum class eLanguage { EN = 0, ZH_TW = 1, ZH_CH = 2, JP = 3 };

std::string_view LanguageName(eLanguage language);
std::optional<eLanguage> ParseLanguage(std::string_view name);

// The text language for the device's preferred languages ("zh_TW", "ja", "en_US", most
// preferred first): Chinese is traditional unless simplified is asked for by region or script,
// Japanese is Japanese, anything else English.
eLanguage LanguageForLocales(const std::vector<std::string>& locales);

}  // namespace game
