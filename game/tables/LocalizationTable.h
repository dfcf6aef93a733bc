#pragma once

#include <string>
#include <string_view>

#include "game/core/Language.h"
#include "game/tables/TableBase.h"

namespace game {

// One text in the four languages; the row id is the localisation id ("Offline_MaxAway"). Texts
// may hold "[r]" for a line break and {0}, {1}, ... for the code that uses them to fill.
struct LocalizationData {
  std::string EN;
  std::string ZH_TW;
  std::string ZH_CH;
  std::string JP;
  static void Read(const RowReader& r, LocalizationData& row);
};

// Every text the player reads. The language is the preference's at the moment the table is built
// (once per run, after the start chooses it from the device) and holds for the whole run; the
// font library then picks the faces of that language.
class LocalizationTable : public TableBase<LocalizationData> {
 public:
  static constexpr const char* Name = "LocalizationTable";
  static constexpr const char* RETURN = "[r]";
  static constexpr const char* NEWLINE = "\n";

  // The language of every look-up: the player's (the preferences), read when a table is built;
  // English without a running engine.
  static eLanguage language;

  LocalizationTable() = default;  // no rows
  explicit LocalizationTable(std::string_view text);

  // The text in the current language with each "[r]" made a line break; "" for an unknown id.
  std::string LocalizationText(const std::string& id) const;
  // One column as stored, marks and all; "" for an unknown id.
  std::string TextEN(const std::string& id) const;
  std::string TextZH_TW(const std::string& id) const;
  std::string TextZH_CH(const std::string& id) const;
  std::string TextJA(const std::string& id) const;

  // Logical fonts of the font map (assets/Fonts/Default.fonts.json), for the current language.
  // Plain texts: "FZHei" in simplified Chinese, else the general Japanese-capable font.
  static std::string DefaultFont();
  // Numbers (shop, album, new item): the general font behind a rounded Latin face.
  static std::string FontNum();
  // Display texts: the rounded Latin face in front of a bold CJK face.
  static std::string TMPDefaultFont();

  // The font library's name for a language ("en", "zh-tw", "zh-cn", "ja").
  static std::string_view FontLanguage(eLanguage lang);
};

}  // namespace game
