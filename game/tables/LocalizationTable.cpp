/*
 * Looks up the game's texts in one of four languages and picks the fonts that go with them.
 * Building a table from text reads the rows, sets the static language from the preferences and
 * passes its name to the font library. LocalizationText and DefaultFont read that shared language,
 * so they answer in English until such a table is built; the TextEN family reads a fixed column
 * whatever the language.
 */
#include "game/tables/LocalizationTable.h"
#include "game/core/EnumNames.h"
#include "game/prefs/PlayerPrefsSystem.h"

#include "engine/Engine.h"
#include "engine/core/Instances.h"
#include "engine/text/FontLibrary.h"

namespace game {
namespace {

constexpr const char* kGeneralFont = "General";
constexpr const char* kSimplifiedFont = "FZHei";
constexpr const char* kNumberFont = "Number";
constexpr const char* kDisplayFont = "Rounded";

// Built anew rather than replaced in place: g++ 12 warns falsely (-Wrestrict) on
// std::string::replace in Release.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // `from` must not be empty, or start would never move on. For "a[r]b" with "[r]" as `from`, the
  // match is at 1: "a" and the replacement are appended, start becomes 4, and the tail "b" is
  // added after the loop.
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos;
       at = text.find(from, start)) {
    out.append(text.substr(start, at - start));
    out.append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

}  // namespace

eLanguage LocalizationTable::language = eLanguage::EN;

void LocalizationData::Read(const RowReader& r, LocalizationData& row) {
  r.String("EN", row.EN);
  r.String("ZH_TW", row.ZH_TW);
  r.String("ZH_CH", row.ZH_CH);
  r.String("JP", row.JP);
}

LocalizationTable::LocalizationTable(std::string_view text) : TableBase(text, Name) {
  // The preferences live in the running engine's store; a table read without one (a tool, the
  // fuzzer) is English.
  language = engine::Engine::HasCurrent() ? PlayerPrefsSystem::NowLanguage() : eLanguage::EN;
  // The language is static and outlasts the table that set it; this callback is what puts it back
  // to English.
  engine::InstanceRegistry::Register(&language, [] { language = eLanguage::EN; });
  if (engine::FontLibrary* fonts = engine::FontLibrary::Current())
    fonts->SetLanguage(FontLanguage(language));
}

std::string LocalizationTable::LocalizationText(const std::string& id) const {
  const LocalizationData* row = Find(id);
  if (!row) return "";
  // A known id whose column for the language is missing or null gives an empty text; there is no
  // falling back to English.
  const std::string* text = &row->EN;
  switch (language) {
    case eLanguage::ZH_TW:
      text = &row->ZH_TW;
      break;
    case eLanguage::ZH_CH:
      text = &row->ZH_CH;
      break;
    case eLanguage::JP:
      text = &row->JP;
      break;
    case eLanguage::EN:
      break;
  }
  return ReplaceAll(*text, RETURN, NEWLINE);
}

std::string LocalizationTable::TextEN(const std::string& id) const {
  return Column(id, &LocalizationData::EN, "");
}
std::string LocalizationTable::TextZH_TW(const std::string& id) const {
  return Column(id, &LocalizationData::ZH_TW, "");
}
std::string LocalizationTable::TextZH_CH(const std::string& id) const {
  return Column(id, &LocalizationData::ZH_CH, "");
}
std::string LocalizationTable::TextJA(const std::string& id) const {
  return Column(id, &LocalizationData::JP, "");
}

std::string LocalizationTable::DefaultFont() {
  return language == eLanguage::ZH_CH ? kSimplifiedFont : kGeneralFont;
}

std::string LocalizationTable::FontNum() {
  return kNumberFont;
}

std::string LocalizationTable::TMPDefaultFont() {
  return kDisplayFont;
}

std::string_view LocalizationTable::FontLanguage(eLanguage lang) {
  // English has no entry here and gets its name from the fall-back.
  static constexpr NamedValue<eLanguage> kFontLanguages[] = {
      {eLanguage::ZH_TW, "zh-tw"}, {eLanguage::ZH_CH, "zh-cn"}, {eLanguage::JP, "ja"}};
  return NameIn(kFontLanguages, lang, "en");
}

}  // namespace game
