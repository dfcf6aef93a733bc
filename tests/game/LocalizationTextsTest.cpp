// The shipped texts in assets/Table/LocalizationTable.json: every id the game asks for is there in
// all four languages, and the languages agree on what the code fills in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/TableBase.h"

using namespace game;

namespace {

struct Texts {
  std::string EN, ZH_TW, ZH_CH, JP;
  static void Read(const RowReader& r, Texts& t) {
    r.String("EN", t.EN);
    r.String("ZH_TW", t.ZH_TW);
    r.String("ZH_CH", t.ZH_CH);
    r.String("JP", t.JP);
  }
  std::vector<std::pair<const char*, const std::string*>> Languages() const {
    return {{"EN", &EN}, {"ZH_TW", &ZH_TW}, {"ZH_CH", &ZH_CH}, {"JP", &JP}};
  }
};

// Read with the same row reader as every game table, so a column of the wrong type fails here.
class ShippedTexts : public TableBase<Texts> {
 public:
  using TableBase::TableBase;
};

std::string ReadTable(const std::string& name) {
  std::ifstream in(std::filesystem::path(HL_SOURCE_ASSETS) / "Table" / (name + ".json"),
                   std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot open " << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const ShippedTexts& Table() {
  static const ShippedTexts table(ReadTable("LocalizationTable"), "LocalizationTable");
  return table;
}

const HamsterTable& Hamsters() {
  static const HamsterTable table(ReadTable(HamsterTable::Name));
  return table;
}

// What the code fills in or the text renderer reads: {n} placeholders and <...> tags, in order.
std::vector<std::string> Fillings(const std::string& text) {
  static const std::regex pattern(R"(\{[0-9]+\}|<[^<>]*>)");
  std::vector<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    out.push_back(it->str());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(LocalizationTexts, EveryIdTheGameAsksForHasARow) {
  std::vector<std::string> ids = {"AppName",         "Loading_Hint", "Save_Damaged",
                                  "Offline_MaxAway", "Second",       "Shop_Unknown"};
  for (int i = 1; i <= 6; ++i) ids.push_back("Push_Leave" + std::to_string(i));
  ASSERT_GE(Hamsters().Count(), 30);
  for (const std::string& id : Hamsters().GetListID()) {
    ids.push_back(Hamsters().LocalName(id));
    ids.push_back(Hamsters().LocalInfo(id));
  }
  for (const std::string& id : ids) EXPECT_TRUE(Table().Contains(id)) << id;

  // And every id a template names.
  int named = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(HL_SOURCE_ASSETS)) {
    if (!entry.path().string().ends_with(".tmpl.json")) continue;
    std::ifstream in(entry.path());
    const auto tmpl = nlohmann::json::parse(in);
    std::vector<const nlohmann::json*> open{&tmpl};
    while (!open.empty()) {
      const nlohmann::json* j = open.back();
      open.pop_back();
      if (j->is_object() && j->contains("localizationID") && (*j)["localizationID"].is_string()) {
        ++named;
        const std::string id = (*j)["localizationID"];
        EXPECT_TRUE(Table().Contains(id)) << id << " in " << entry.path();
      }
      if (j->is_structured())
        for (const auto& child : *j) open.push_back(&child);
    }
  }
  EXPECT_GE(named, 4);  // the loading screen's title, hint, save notice and its button
}

TEST(LocalizationTexts, EveryRowHasExactlyTheFourLanguagesAndNoneIsEmpty) {
  // The parser keeps one of two rows with the same id, so ids are counted as they are read.
  std::vector<std::string> ids;
  const auto raw = nlohmann::ordered_json::parse(
      ReadTable("LocalizationTable"),
      [&](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& key) {
        if (depth == 1 && event == nlohmann::ordered_json::parse_event_t::key)
          ids.push_back(key.get<std::string>());
        return true;
      });
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an id stands twice";
  ASSERT_EQ(int(raw.size()), Table().Count());
  for (const auto& [id, row] : raw.items()) {
    SCOPED_TRACE(id);
    std::set<std::string> columns;
    for (const auto& [name, value] : row.items()) columns.insert(name);
    EXPECT_EQ(columns, (std::set<std::string>{"EN", "ZH_TW", "ZH_CH", "JP"}));
    for (auto [language, text] : Table().Data(id).Languages()) {
      EXPECT_FALSE(text->empty()) << language;
      EXPECT_EQ(text->find('\n'), std::string::npos) << language << ": line breaks are written [r]";
      if (!text->empty()) {
        EXPECT_NE(text->front(), ' ') << language;
        EXPECT_NE(text->back(), ' ') << language;
      }
    }
  }
}

TEST(LocalizationTexts, EveryLanguageTakesTheSamePlaceholdersAndTags) {
  for (const std::string& id : Table().GetListID()) {
    SCOPED_TRACE(id);
    const Texts& row = Table().Data(id);
    for (auto [language, text] : row.Languages()) {
      EXPECT_EQ(Fillings(*text), Fillings(row.EN)) << language << ": " << *text;
      // A brace that is not a placeholder would break the formatting of the whole text.
      std::string rest = std::regex_replace(*text, std::regex(R"(\{[0-9]+\})"), "");
      EXPECT_EQ(rest.find_first_of("{}"), std::string::npos) << language << ": " << *text;
      // Filled in as the game fills it, every tag is one the text renderer understands: no
      // markup is left on screen.
      std::string filled =
          std::regex_replace(*text, std::regex(R"(<color=\{[0-9]+\}>)"), "<color=#FF0000FF>");
      filled = std::regex_replace(filled, std::regex(R"(\{[0-9]+\})"), "1");
      const engine::ParsedText shown = engine::ParseMarkup(filled, 1);
      EXPECT_TRUE(std::none_of(shown.atoms.begin(), shown.atoms.end(),
                               [](const engine::TextAtom& a) { return a.cp == U'<'; }))
          << language << ": " << *text;
    }
  }
  // The offline popup fills in the colour, the hours away and the hours of the limit.
  EXPECT_EQ(Fillings(Table().Data("Offline_MaxAway").EN),
            (std::vector<std::string>{"</color>", "<color={0}>", "{1}", "{2}"}));
}

TEST(LocalizationTexts, HamsterNamesAreShortAndNoTwoAlike) {
  std::map<std::string, std::set<std::string>> names;
  for (const std::string& id : Hamsters().GetListID()) {
    SCOPED_TRACE(id);
    for (auto [language, text] : Table().Data(Hamsters().LocalName(id)).Languages()) {
      // A name fits one line of a shop row or an album card.
      const std::size_t longest = std::string(language) == "EN" ? 24 : 10;
      EXPECT_LE(engine::DecodeUtf8(*text).size(), longest) << language << ": " << *text;
      EXPECT_TRUE(names[language].insert(*text).second) << language << ": " << *text;
    }
  }
}
