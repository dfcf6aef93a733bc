// Texts in the player's language: the table's look-ups, the font names per language, the text
// components, and the loading screen in each of the four languages, through the real app.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/templates/FindComponent.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"
#include "game/assets/ResourceStation.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/tables/LocalizationTable.h"
#include "game/tables/TextLocalization.h"
#include "support/GameAssets.h"
#include "support/Harness.h"

using namespace game;
using engine::LogLevel;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// Hello holds a different text in every column, so a look-up that reads the wrong column shows.
// OnlyEnglish leaves out three columns to test a row that exists without the wanted language. The
// Hello texts are repeated in kLanguages and must be changed together with it.
constexpr const char* kTexts = R"({
  "Hello": {"EN": "Good[r]morning", "ZH_TW": "早安[r]你好", "ZH_CH": "早上[r]好", "JP": "おはよう[r]ございます"},
  "OnlyEnglish": {"EN": "Hi"}
})";

using Column = std::string (LocalizationTable::*)(const std::string&) const;

struct LanguageCase {
  eLanguage language;
  const char* hello;  // the look-up, line break made
  const char* raw;    // the same language's column as stored
  // A pointer to the getter of one fixed column, called as (table.*column)(id). Unlike
  // LocalizationText it leaves the [r] mark in the text, which is why raw and hello differ.
  Column column;
  const char* fontLanguage;
  const char* plainFont;  // DefaultFont
  const char* plainFace;  // the CJK face each font ends in
};

// Simplified Chinese is the only row whose plain font is not General. General itself ends in a
// different face by language: the TC face for zh-tw, the JP face for both en and ja.
const LanguageCase kLanguages[] = {
    {eLanguage::EN, "Good\nmorning", "Good[r]morning", &LocalizationTable::TextEN, "en", "General",
     "Noto Sans CJK JP"},
    {eLanguage::ZH_TW, "早安\n你好", "早安[r]你好", &LocalizationTable::TextZH_TW, "zh-tw",
     "General", "Noto Sans CJK TC"},
    {eLanguage::ZH_CH, "早上\n好", "早上[r]好", &LocalizationTable::TextZH_CH, "zh-cn", "FZHei",
     "Noto Sans CJK SC"},
    {eLanguage::JP, "おはよう\nございます", "おはよう[r]ございます", &LocalizationTable::TextJA,
     "ja", "General", "Noto Sans CJK JP"},
};

// Hands out the table the running app has loaded, so a Harness must have booted first. Result is
// read only from a load that is done and not faulted; otherwise the failure is recorded and null
// comes back, so callers assert on the pointer before using it.
std::shared_ptr<const LocalizationTable> GameTexts() {
  auto load = ResourceStation::LoadJson<LocalizationTable>();
  EXPECT_TRUE(load.IsDone() && !load.IsFaulted()) << "the table is built before the first frame";
  return load.IsDone() && !load.IsFaulted() ? load.Result() : nullptr;
}

}  // namespace

// A tool reading the tables runs no engine, so there is no preference store to ask: English.
TEST(LocalizationTable, WithoutARunningEngineTheTextsAreEnglish) {
  // An engine still alive from another test would bring its preferences along, and the English
  // result would then prove nothing.
  ASSERT_FALSE(engine::Engine::HasCurrent());
  LocalizationTable table(kTexts);
  EXPECT_EQ(LocalizationTable::language, eLanguage::EN);
  EXPECT_EQ(table.LocalizationText("Hello"), "Good\nmorning");
}

TEST(LocalizationTable, LooksUpTheLanguageFixedWhenBuiltWithItsFonts) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  // Taken once for all four rounds, so it is this same library that has to follow each change of
  // language.
  engine::FontLibrary& fonts = *engine::FontLibrary::Current();
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE(LanguageName(c.language));
    // The preference has to be set before the table is built, because a table takes its language
    // at construction.
    PlayerPrefsSystem::SetNowLanguage(c.language);
    LocalizationTable table(kTexts);
    EXPECT_EQ(LocalizationTable::language, c.language);
    EXPECT_EQ(table.LocalizationText("Hello"), c.hello);
    EXPECT_EQ((table.*c.column)("Hello"), c.raw);
    EXPECT_EQ(table.TextEN("Hello"), "Good[r]morning");  // as stored, mark and all
    EXPECT_EQ(table.LocalizationText("Nowhere"), "");
    EXPECT_EQ((table.*c.column)("Nowhere"), "");
    // There is no falling back to English: under JP the row is found but has no JP column, and the
    // result is empty, not "Hi".
    EXPECT_EQ(table.LocalizationText("OnlyEnglish"), c.language == eLanguage::EN ? "Hi" : "");

    // The test never gives the font library a language itself; setting the preference and building
    // the table must have brought it there.
    EXPECT_EQ(fonts.Language(), c.fontLanguage);
    EXPECT_EQ(LocalizationTable::DefaultFont(), c.plainFont);
    const engine::FontChain& plain = fonts.Chain(LocalizationTable::DefaultFont());
    // Fatal on a wrong size, because the next line indexes the list.
    ASSERT_EQ(plain.faces.size(), 1u);
    EXPECT_EQ(plain.faces[0]->resolvedFamily, c.plainFace);
    // Numbers and display texts: the rounded Latin face, then the language's CJK face.
    for (const std::string& name :
         {LocalizationTable::FontNum(), LocalizationTable::TMPDefaultFont()}) {
      SCOPED_TRACE(name);
      const engine::FontChain& chain = fonts.Chain(name);
      ASSERT_EQ(chain.faces.size(), 2u);
      EXPECT_EQ(chain.faces[0]->resolvedFamily, "Comfortaa");
      EXPECT_EQ(chain.faces[1]->resolvedFamily, c.plainFace);
    }
  }
  EXPECT_EQ(h.Log().Count(LogLevel::Error, ""), 0) << "an unknown id is not an error";
}

namespace {

// Every kind of localised text, filled from the game's own table.
constexpr const char* kTextsTemplate = R"({"name": "Texts", "children": [
  {"name": "Plain", "components": [{"type": "RectTransform"},
    {"type": "TextLocalization", "localizationID": "Loading_Hint", "text": "-", "font": "Rounded"}]},
  {"name": "Display", "components": [{"type": "RectTransform"},
    {"type": "LocalizedCanvasText", "localizationID": "AppName", "text": "-"}]},
  {"name": "Fixed", "components": [{"type": "RectTransform"},
    {"type": "LocalizedCanvasText", "localizationID": "AppName", "isAutoAssign": false,
     "text": "Kept", "font": "General"}]},
  {"name": "WorldWithFont", "components": [{"type": "TextRenderer", "text": "-", "font": "General"},
    {"type": "WorldTextLocalization", "localizationID": "AppName"}]},
  {"name": "WorldWithout", "components": [{"type": "TextRenderer", "text": "-", "font": ""},
    {"type": "WorldTextLocalization", "localizationID": "AppName"}]},
  {"name": "WorldNamed", "components": [{"type": "TextRenderer", "text": "-", "font": ""},
    {"type": "WorldTextLocalization", "localizationID": "AppName", "fontName": "Number"}]},
  {"name": "CanvasBadFont", "components": [{"type": "RectTransform"},
    {"type": "UiText", "text": "-", "font": ""},
    {"type": "CanvasTextLocalization", "localizationID": "Loading_Hint", "fontName": "Headline"}]},
  {"name": "Version", "components": [{"type": "RectTransform"}, {"type": "TextAppVersion"}]}
]})";

// The same pair of components as in the World nodes above, in the opposite order. It needs a
// template of its own, since a refused load yields no nodes and would take the other cases with
// it.
constexpr const char* kTextFirstTemplate = R"({"name": "Label", "components": [
  {"type": "WorldTextLocalization", "localizationID": "AppName"},
  {"type": "TextRenderer", "text": "-"}]})";

}  // namespace

TEST(LocalizedTexts, FillThemselvesOnceAndChooseTheirFonts) {
  testing_support::GameAssetCopy assets{{"Music"}};
  // Both templates go into a copy of the assets, before the Harness that gets this copy as its
  // root is made.
  assets.dir.Write("Test/Texts.tmpl.json", kTextsTemplate);
  assets.dir.Write("Test/TextFirst.tmpl.json", kTextFirstTemplate);
  HarnessOptions o;
  o.assetRoot = assets.Root();
  // Simplified Chinese tells the cases apart best: its default font FZHei is neither the Rounded
  // that Plain names in the template nor the General used elsewhere.
  o.locales = {"zh_CN"};
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  auto texts = GameTexts();
  ASSERT_TRUE(texts);
  // The expected texts come from the table, so a new translation does not break the test. They are
  // as stored, where an [r] would still be a mark and not a line break.
  const std::string name = texts->TextZH_CH("AppName"), hint = texts->TextZH_CH("Loading_Hint");
  ASSERT_FALSE(name.empty());
  ASSERT_FALSE(hint.empty());

  // No frame runs between this call and the checks below, so the components must have filled their
  // texts by the time it returns.
  engine::Node& root =
      engine::Instantiate(*engine::LoadTemplateNow(h.Engine().Assets(), "Test/Texts.tmpl.json"),
                          h.Engine().Scenes().Active());
  struct Expect {
    const char* path;
    // The common base lets one loop check components that are texts themselves, such as
    // TextLocalization, and plain ones filled by a neighbour, such as TextRenderer.
    engine::TextContent* text;
    std::string shows, font;
  };
  using engine::FindComponent;
  using engine::TextRenderer;
  using engine::UiText;
  // The font rules, case by case: TextLocalization replaces the template's font with the
  // language's default, and LocalizedCanvasText takes the display font. Fixed has isAutoAssign off
  // and keeps both text and font. WorldWithFont keeps General, WorldWithout ends on Rounded and
  // WorldNamed on its fontName. CanvasBadFont still gets its text although its font name is
  // unknown.
  const Expect expects[] = {
      {"Plain", FindComponent<TextLocalization>(root, "Plain"), hint, "FZHei"},
      {"Display", FindComponent<LocalizedCanvasText>(root, "Display"), name, "Rounded"},
      {"Fixed", FindComponent<LocalizedCanvasText>(root, "Fixed"), "Kept", "General"},
      {"WorldWithFont", FindComponent<TextRenderer>(root, "WorldWithFont"), name, "General"},
      {"WorldWithout", FindComponent<TextRenderer>(root, "WorldWithout"), name, "Rounded"},
      {"WorldNamed", FindComponent<TextRenderer>(root, "WorldNamed"), name, "Number"},
      {"CanvasBadFont", FindComponent<UiText>(root, "CanvasBadFont"), hint, ""},
      {"Version", FindComponent<TextAppVersion>(root, "Version"), h.Engine().Info().version,
       "General"},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.path);
    ASSERT_NE(e.text, nullptr);
    EXPECT_EQ(e.text->Text(), e.shows);
    EXPECT_EQ(e.text->Settings().font, e.font);
  }
  // Without this, the Version case would also pass with nothing to show.
  EXPECT_FALSE(h.Engine().Info().version.empty());
  // The font the map does not know is reported; its text kept its own.
  EXPECT_EQ(h.Log().Count(LogLevel::Error, "'Headline'"), 1);

  // Filled once, when they start: a text set by code later stays.
  auto* plain = FindComponent<TextLocalization>(root, "Plain");
  plain->SetText("12 / 15");
  // Switching off and on would bring the hint back if filling were tied to activation instead of
  // the first start.
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_EQ(plain->Text(), "12 / 15");

  // A localisation listed before the text it fills is refused when the template loads.
  try {
    engine::LoadTemplateNow(h.Engine().Assets(), "Test/TextFirst.tmpl.json");
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    // The message is checked too, so that a load failing for another reason, such as an unreadable
    // file, does not pass.
    EXPECT_NE(std::string(e.what()).find("needs a TextRenderer listed before it"),
              std::string::npos)
        << e.what();
  }
}

TEST(LocalizedTexts, TheLoadingScreenSpeaksTheDevicesLanguageFromItsFirstFrame) {
  struct Case {
    const char* locale;
    eLanguage language;
    Column column;
    const char* fontLanguage;
  };
  // Simplified Chinese is spelt three ways: zh_CN by the device, ZH_CH in the table and zh-cn in
  // the font library.
  const Case cases[] = {{"zh_TW", eLanguage::ZH_TW, &LocalizationTable::TextZH_TW, "zh-tw"},
                        {"zh_CN", eLanguage::ZH_CH, &LocalizationTable::TextZH_CH, "zh-cn"},
                        {"ja_JP", eLanguage::JP, &LocalizationTable::TextJA, "ja"},
                        {"en_US", eLanguage::EN, &LocalizationTable::TextEN, "en"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    HarnessOptions o;
    o.locales = {c.locale};
    // A new app for each locale, gone at the end of the round. No preference is set here, so the
    // language has to come from the device's locale.
    Harness h(o);
    ASSERT_TRUE(h.Booted()) << h.BootError();
    auto texts = GameTexts();
    ASSERT_TRUE(texts);
    // The language is static and outlives a round, but no two rounds share one, so a value left by
    // the round before fails here.
    EXPECT_EQ(LocalizationTable::language, c.language);
    EXPECT_EQ(engine::FontLibrary::Current()->Language(), c.fontLanguage);

    engine::Node* loading = h.Engine().Scenes().Find("Loading");
    ASSERT_NE(loading, nullptr);
    auto* title = engine::FindComponent<LocalizedCanvasText>(*loading, "Title");
    auto* hint = engine::FindComponent<engine::UiText>(*loading, "Hint");
    ASSERT_TRUE(title && hint);
    // The dereference binds tighter than the member pointer, so this reads as (*texts).*column.
    const std::string name = (*texts.*c.column)("AppName");
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(title->Text(), name);
    EXPECT_EQ(title->Settings().font, LocalizationTable::TMPDefaultFont());
    EXPECT_EQ(hint->Text(), (*texts.*c.column)("Loading_Hint"));
    EXPECT_EQ(hint->Settings().font, "Rounded");  // its own font, kept

    // The checks above ran before any frame was asked for; these frames give later start-up work
    // the chance to overwrite the title or log an error.
    h.RunFrames(5);
    EXPECT_EQ(title->Text(), name);
    EXPECT_EQ(h.Log().Count(LogLevel::Error, ""), 0);
  }
}
