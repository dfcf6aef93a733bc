/*
 * Checks how logical font names resolve, through a JSON map and the chosen language, to faces in
 * real font files, and how a broken map is reported. The resolving tests build a fresh MapFixture,
 * ask its library for a chain and open the faces to read back what the files say about themselves.
 * The error tests skip the fixture and hand JSON text straight to the parser. The language cases
 * name concrete families, so they depend on those fonts being found where the tests run.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/FontMap.h"
#include "engine/text/SystemFonts.h"

using namespace engine;

namespace {

constexpr const char* kMap = "Fonts/Default.fonts.json";

// The game's own font map, loaded through the asset store as the game does.
struct MapFixture {
  // Declared before the library, so it is built first and destroyed last.
  AssetStore store{HL_SOURCE_ASSETS};
  FontLibrary fonts;
  MapFixture() {
    RegisterFontMapLoader(store);
    // No frames are run here, so the load must have finished by the time UseMap returns; a task
    // still pending fails the check below.
    Task<void> load = fonts.UseMap(store, kMap);
    EXPECT_TRUE(load.IsDone() && !load.IsFaulted());
  }
};

// The family and style written in the font file at the resolved face index: this checks the
// index fontconfig gave, not only the name it reported.
std::string FamilyInFile(FontLibrary& fonts, const FontFace& face) {
  // SDL_ttf may return null for a face without a name, and a std::string must not be built from
  // null. The size is arbitrary, since names do not depend on it.
  const char* f = TTF_FontFaceFamilyName(fonts.Open(face, 16));
  return f ? f : "";
}
std::string StyleInFile(FontLibrary& fonts, const FontFace& face) {
  const char* s = TTF_FontFaceStyleName(fonts.Open(face, 16));
  return s ? s : "";
}

struct LanguageCase {
  const char* font;
  const char* language;
  const char* latin;  // the display face in front of the chain, or "" for none
  const char* cjk;
  const char* cjkStyle;
};

class FontMapLanguages : public testing::TestWithParam<LanguageCase> {};

}  // namespace

TEST_P(FontMapLanguages, ResolveToTheFaceOfTheLanguage) {
  const LanguageCase& c = GetParam();
  MapFixture f;
  // The language is set before the chain is asked for, so the chain reflects it.
  f.fonts.SetLanguage(c.language);
  const FontChain& chain = f.fonts.Chain(c.font);
  const bool hasLatin = std::string(c.latin).size() > 0;
  // Fatal on a mismatch, because the lines below index the list and call back() on it. With one
  // face, back() is also faces[0]; with two, it is the one behind the Latin face.
  ASSERT_EQ(chain.faces.size(), hasLatin ? 2u : 1u);
  if (hasLatin) {
    EXPECT_EQ(FamilyInFile(f.fonts, *chain.faces[0]), c.latin);
    EXPECT_EQ(StyleInFile(f.fonts, *chain.faces[0]), "Bold");
  }
  const FontFace& cjk = *chain.faces.back();
  EXPECT_EQ(cjk.resolvedFamily, c.cjk);
  EXPECT_EQ(FamilyInFile(f.fonts, cjk), c.cjk) << cjk.file << " face " << cjk.index;
  EXPECT_EQ(StyleInFile(f.fonts, cjk), c.cjkStyle);
}

// "en" expects the JP family, "zh_TW" the same result as "zh-tw", and "FZHei" stays on SC even
// under "ja".
INSTANTIATE_TEST_SUITE_P(
    FontMap, FontMapLanguages,
    testing::Values(LanguageCase{"Rounded", "en", "Comfortaa", "Noto Sans CJK JP", "Bold"},
                    LanguageCase{"Rounded", "ja", "Comfortaa", "Noto Sans CJK JP", "Bold"},
                    LanguageCase{"Rounded", "zh-cn", "Comfortaa", "Noto Sans CJK SC", "Bold"},
                    LanguageCase{"Rounded", "zh-tw", "Comfortaa", "Noto Sans CJK TC", "Bold"},
                    LanguageCase{"Rounded", "zh_TW", "Comfortaa", "Noto Sans CJK TC", "Bold"},
                    LanguageCase{"General", "en", "", "Noto Sans CJK JP", "Regular"},
                    LanguageCase{"General", "ja", "", "Noto Sans CJK JP", "Regular"},
                    LanguageCase{"General", "zh-cn", "", "Noto Sans CJK SC", "Regular"},
                    LanguageCase{"General", "zh-tw", "", "Noto Sans CJK TC", "Regular"},
                    LanguageCase{"FZHei", "ja", "", "Noto Sans CJK SC", "Regular"}));

TEST(FontMap, MissingLogicalNameIsAnErrorNamingIt) {
  MapFixture f;
  try {
    f.fonts.Chain("Headline");
    FAIL() << "no error";
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find("'Headline'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(kMap), std::string::npos) << e.what();
  }
}

TEST(FontMap, AFaceIsOpenedOnceAndResizedOnDemand) {
  MapFixture f;
  const FontFace& face = *f.fonts.Chain("Rounded").faces[0];
  // One handle serves every size, so its height is that of the latest Open. The height at 20 is
  // therefore saved before 40 is asked for, then compared again after going back to 20.
  TTF_Font* a = f.fonts.Open(face, 20);
  const int small = TTF_FontHeight(a);
  EXPECT_EQ(f.fonts.Open(face, 40), a);
  EXPECT_GT(TTF_FontHeight(a), small) << "set to the size asked for";
  EXPECT_EQ(f.fonts.Open(face, 20), a);
  EXPECT_EQ(TTF_FontHeight(a), small);
  EXPECT_EQ(f.fonts.OpenFontCount(), 1u);
}

// The inner scope destroys the fixture before the second count. Zero also requires that fixtures
// of earlier tests in the same process have let go.
TEST(FontMap, FontconfigIsReleasedWithTheLastUser) {
  {
    MapFixture f;
    EXPECT_GE(FontConfigSession::Users(), 1);
  }
  EXPECT_EQ(FontConfigSession::Users(), 0);
}

namespace {

struct BadMapCase {
  const char* name;
  const char* text;
  // Matched as a substring, so it can hold a quoted name alone or a JSON path with its message.
  const char* mentions;  // what the error must name
};

class FontMapErrors : public testing::TestWithParam<BadMapCase> {};

}  // namespace

TEST_P(FontMapErrors, NameWhatIsWrong) {
  const BadMapCase& c = GetParam();
  try {
    FontMap::Parse(c.text, "Test.fonts.json");
    FAIL() << "no error";
  } catch (const FontError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("Test.fonts.json"), std::string::npos) << m;
    EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
  }
}

// Faces are checked even when no chain uses them, as the cases with empty "fonts" show. List
// positions count from 0: in ["R", "Nope"] the unknown face is /fonts/Title/1. Columns count from
// 1: the NotJson text is 10 characters long, so the error falls at column 11, just past its end.
INSTANTIATE_TEST_SUITE_P(
    FontMap, FontMapErrors,
    testing::Values(
        BadMapCase{"UnknownFamily",
                   R"({"faces": {"Odd": {"family": "Hamster Serif Deluxe"}}, "fonts": {}})",
                   "'Hamster Serif Deluxe'"},
        // "Noto Sans" without a language is not the CJK collection's prefix rule: refused.
        BadMapCase{"PrefixWithoutLanguage",
                   R"({"faces": {"Odd": {"family": "Noto Sans CJK"}}, "fonts": {}})",
                   "'Noto Sans CJK'"},
        BadMapCase{
            "UnknownFace",
            R"({"faces": {"R": {"family": "Comfortaa"}}, "fonts": {"Title": ["R", "Nope"]}})",
            "/fonts/Title/1: no face named 'Nope'"},
        BadMapCase{"EmptyChain", R"({"faces": {}, "fonts": {"Title": []}})",
                   "/fonts/Title: expected a list of face names"},
        BadMapCase{"FaceWithoutFamily", R"({"faces": {"R": {"style": "Bold"}}, "fonts": {}})",
                   "/faces/R/family: missing"},
        BadMapCase{"UnknownField",
                   R"({"faces": {"R": {"family": "Comfortaa", "size": 3}}, "fonts": {}})",
                   "/faces/R/size: unknown field"},
        BadMapCase{"NegativeIndex",
                   R"({"faces": {"R": {"family": "Comfortaa", "index": -1}}, "fonts": {}})",
                   "/faces/R/index: expected a whole number, 0 or more"},
        BadMapCase{"NoFonts", R"({"faces": {}})", "Test.fonts.json /fonts: missing"},
        BadMapCase{"NotJson", R"({"faces": )", "line 1 column 11: syntax error"}),
    [](const testing::TestParamInfo<BadMapCase>& i) { return std::string(i.param.name); });
