/*
 * Takes text the whole way from raw bytes to pixels: UTF-8 decoding, line breaking, splitting into
 * runs over a font chain, alignment, cached drawing, and the world and UI components on top. The
 * layout tests load the game's font map, lay a string out and compare boxes in pixels. The drawing
 * tests hand a TextBlock or a component to a recording renderer and read back the vertices it was
 * given. One test renders through SDL and reads the real pixels. A font map must be loaded before
 * a layout is asked for.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextComponents.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "support/EngineFixture.h"
#include "support/Must.h"
#include "support/RecordingRenderer.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::RecordingRenderer;

using testing_support::Must;

namespace {

// The game's font map, as the game loads it.
struct Fonts {
  // Declared before the library, so it is built first and destroyed last: the library never
  // outlives the store its map came from.
  AssetStore store{HL_SOURCE_ASSETS};
  FontLibrary library;
  explicit Fonts(const char* language = "en") {
    // The loader has to be registered first, because UseMap loads the map through this store.
    RegisterFontMapLoader(store);
    Task<void> load = library.UseMap(store, "Fonts/Default.fonts.json");
    // Nothing waits for the task, so the load must be done when UseMap returns. EXPECT is used
    // because gtest's fatal ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(load.IsDone() && !load.IsFaulted());
    library.SetLanguage(language);
  }
};

// The size is multiplied by the scale given to the layout: 32 at scale 1 opens the fonts at 32 px,
// at scale 2 at 64 px.
TextSettings Style(const char* font = "Rounded", float size = 32) {
  TextSettings s;
  s.font = font;
  s.size = size;
  return s;
}

TextLayout Lay(FontLibrary& fonts, std::string_view text, const TextSettings& s = Style(),
               Vec2 box = {}, std::span<const SpritePtr> icons = {}) {
  // The scale is fixed at 1, so a style's size is its pixel size here. Callers that leave out the
  // box get a zero-sized one.
  return LayoutText(fonts, text, s, icons, box, 1.f);
}

// Needs no renderer: the texture gets a null pointer and a size. The rect covers the whole
// texture, so w to h is the proportion the layout has to keep.
SpritePtr Icon(int w, int h) {
  auto s = std::make_shared<Sprite>();
  s->name = "coin";
  s->texture = std::make_shared<Texture>(nullptr, w, h);
  s->rect = {0, 0, w, h};
  return s;
}

// The run texts of one line, joined.
std::string LineText(const TextLayout& l, int line) {
  // Icons add nothing to the result, and it does not show where one run ends and the next starts.
  // Tests that care about the split compare the runs themselves.
  std::string out;
  for (const TextRun& r : l.runs)
    if (r.line == line) out += r.text;
  return out;
}

// The smallest box around every drawn corner.
struct Extent {
  // Starts inside out, so the first vertex replaces all four limits. With no vertices it stays
  // that way and gives a negative width.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};
Extent ExtentOf(const std::vector<RecordingRenderer::Draw>& draws) {
  Extent e;
  for (const auto& d : draws)
    for (const Vertex& v : d.vertices) {
      e.minX = std::min(e.minX, v.position.x);
      e.maxX = std::max(e.maxX, v.position.x);
      e.minY = std::min(e.minY, v.position.y);
      e.maxY = std::max(e.maxY, v.position.y);
    }
  return e;
}

}  // namespace

// --- runs over the font chain ---

namespace {
// A language and the CJK family its runs must resolve to.
struct RunCase {
  const char* language;
  const char* cjkFamily;
};
// The instantiated cases run under the name Text/TextRuns. The plain TEST(TextRuns, ...) further
// down is a suite of its own and does not use this fixture.
class TextRuns : public testing::TestWithParam<RunCase> {};
}  // namespace

TEST_P(TextRuns, MixedScriptsSplitOverTheChain) {
  Fonts f(GetParam().language);
  TextLayout l = Lay(f.library, "Coins 金幣 金币 コイン");
  // Fatal, since the lines below index both runs.
  ASSERT_EQ(l.runs.size(), 2u);
  EXPECT_EQ(l.runs[0].text, "Coins ");
  // The style asks for "Rounded", a name in the font map; the resolved family is the face that was
  // really picked for the run.
  EXPECT_EQ(l.runs[0].face->resolvedFamily, "Comfortaa");
  // Spaces between CJK words stay in the CJK run instead of cutting it up.
  EXPECT_EQ(l.runs[1].text, "金幣 金币 コイン");
  EXPECT_EQ(l.runs[1].face->resolvedFamily, GetParam().cjkFamily);
  // The first run's width includes its trailing space, so the second starts exactly where it ends,
  // with no gap or overlap.
  EXPECT_EQ(l.runs[1].box.x, l.runs[0].box.x + l.runs[0].box.w);
  EXPECT_GT(l.runs[1].box.w, 0);
  // Both sit on one baseline: their tops differ by the difference of their ascents.
  EXPECT_EQ(l.runs[0].box.y + TTF_FontAscent(f.library.Open(*l.runs[0].face, l.pixelSize)),
            l.runs[1].box.y + TTF_FontAscent(f.library.Open(*l.runs[1].face, l.pixelSize)));
}

// The same string runs in each language and just the CJK family changes. Traditional and
// simplified characters and kana share one run in all three cases, so the language picks the
// regional face, not the characters.
INSTANTIATE_TEST_SUITE_P(Text, TextRuns,
                         testing::Values(RunCase{"en", "Noto Sans CJK JP"},
                                         RunCase{"zh-tw", "Noto Sans CJK TC"},
                                         RunCase{"zh-cn", "Noto Sans CJK SC"}));

// Noto Sans CJK has digits of its own, so a run that went on for as long as its face had the
// glyphs would swallow the "100". Spaces may stay in a CJK run, but digits must go back to the
// front of the chain.
TEST(TextRuns, LatinAfterCjkGoesBackToTheDisplayFace) {
  Fonts f;
  TextLayout l = Lay(f.library, "金幣100");
  ASSERT_EQ(l.runs.size(), 2u);
  EXPECT_EQ(l.runs[0].text, "金幣");
  EXPECT_EQ(l.runs[1].text, "100");
  EXPECT_EQ(l.runs[1].face->resolvedFamily, "Comfortaa");
}

// --- inline icons ---

TEST(TextIcons, SpriteTagLaysOutAnIconOfTheLineHeightBetweenTheWords) {
  Fonts f;
  std::vector<SpritePtr> icons{Icon(64, 64), Icon(128, 64)};
  // The number in a tag is an index into this list: 0 is the square icon, 1 the one twice as wide
  // as high.
  TextLayout l = Lay(f.library, "Get <sprite=0> now<sprite=1>", Style(), {}, icons);
  ASSERT_EQ(l.icons.size(), 2u);
  ASSERT_EQ(l.runs.size(), 2u);
  EXPECT_EQ(l.runs[0].text, "Get ");
  EXPECT_EQ(l.runs[1].text, " now");
  const TextIcon& coin = l.icons[0];
  EXPECT_EQ(coin.index, 0);
  // The height is the line's, not the sprite's 64 px, and the width follows from the proportions:
  // 64:64 gives a square here, 128:64 gives two line heights below.
  EXPECT_EQ(coin.box.h, l.lineHeight);
  EXPECT_EQ(coin.box.w, l.lineHeight);
  EXPECT_EQ(coin.box.y, l.lines[0].box.y);
  EXPECT_EQ(coin.box.x, l.runs[0].box.x + l.runs[0].box.w);
  EXPECT_EQ(l.runs[1].box.x, coin.box.x + coin.box.w);
  // A wide icon keeps its proportions.
  EXPECT_EQ(l.icons[1].box.w, 2 * l.lineHeight);
  EXPECT_EQ(l.icons[1].box.x, l.runs[1].box.x + l.runs[1].box.w);
  // The right edge equals the width because the line starts at x = 0. An icon at the end must
  // count towards the line's width although no run follows it.
  EXPECT_EQ(l.lines[0].box.w, l.icons[1].box.x + l.icons[1].box.w);
}

namespace {
// One text with a tag in it, what must remain of it on the first line, and whether a warning is
// due.
struct TagCase {
  const char* text;
  const char* shown;  // the characters laid out
  bool warns;         // a well-formed tag without its icon is reported
};
class TextBadTags : public testing::TestWithParam<TagCase> {};
}  // namespace

TEST_P(TextBadTags, ShowMalformedTagsAndSkipMissingIcons) {
  Fonts f;
  // Set up before the block lays anything out, so that it catches the warning.
  LogCapture log;
  TextBlock block;
  block.SetText(GetParam().text);
  block.SetSettings(Style());
  // One icon, so 0 is the only index that has a picture and 1 is already missing.
  block.SetIcons({Icon(64, 64)});
  const TextLayout& l = block.Layout(f.library, {}, 1.f);
  EXPECT_TRUE(l.icons.empty());
  // Compares the joined text, so it does not matter whether a skipped tag cuts the line into two
  // runs.
  EXPECT_EQ(LineText(l, 0), GetParam().shown);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no icon for <sprite="), GetParam().warns ? 1 : 0);
}

// A tag that does not parse stays visible as typed: no number, a minus sign, no closing bracket, a
// colour name, five hex digits, or a closing tag with nothing open. One that parses disappears
// from the text. 99999999999 does not fit in 32 bits but still counts as a well-formed index, so
// it is dropped with a warning like any other missing icon.
INSTANTIATE_TEST_SUITE_P(Text, TextBadTags,
                         testing::Values(TagCase{"A<sprite=x>B", "A<sprite=x>B", false},
                                         TagCase{"A<sprite=>B", "A<sprite=>B", false},
                                         TagCase{"A<sprite=-1>B", "A<sprite=-1>B", false},
                                         TagCase{"A<sprite=0", "A<sprite=0", false},
                                         TagCase{"A<sprite=1>B", "AB", true},
                                         TagCase{"A<color=red>B", "A<color=red>B", false},
                                         TagCase{"A<color=#12345>B", "A<color=#12345>B", false},
                                         TagCase{"A</color>B", "A</color>B", false},
                                         TagCase{"A<color=#ff0000>B</color>C", "ABC", false},
                                         TagCase{"A<sprite=99999999999>B", "AB", true}));

// A run holds an index into the layout's colours, with -1 for the text's own colour. Closing the
// inner tag returns to the outer one, so " today" has index 0 again and no third colour is added.
TEST(TextColors, ColourTagsSplitRunsAndNest) {
  Fonts f;
  TextLayout l =
      Lay(f.library, "You ran <color=#FF0000FF>3.5 h <color=#00ff00>more</color> today</color>!");
  std::vector<std::pair<std::string, int>> runs;
  for (const TextRun& r : l.runs) runs.emplace_back(r.text, r.color);
  const std::vector<std::pair<std::string, int>> expected = {
      {"You ran ", -1}, {"3.5 h ", 0}, {"more", 1}, {" today", 0}, {"!", -1}};
  EXPECT_EQ(runs, expected);
  ASSERT_EQ(l.colors.size(), 2u);
  EXPECT_EQ(l.colors[0], (Color{255, 0, 0, 255}));
  EXPECT_EQ(l.colors[1], (Color{0, 255, 0, 255}));
  // An unclosed tag colours to the end.
  TextLayout open = Lay(f.library, "a<color=#0000ff80>b");
  ASSERT_EQ(open.runs.size(), 2u);
  EXPECT_EQ(open.runs[1].color, 0);
  // The last two hex digits are the alpha, 0x80 = 128. The six-digit form above comes out opaque.
  EXPECT_EQ(open.colors[0], (Color{0, 0, 255, 128}));
}

TEST(TextColors, AColouredStretchIsTintedWithItsColourAndTheTextsFade) {
  Fonts f;
  RecordingRenderer renderer;
  TextBlock block;
  block.SetText("Ran <color=#00ff0080>3 h</color>");
  TextSettings s = Style();
  s.color = Color::Hex(0xffffff);
  block.SetSettings(s);
  block.DrawInRect(renderer, f.library, {0, 0}, {400, 100}, 1.f, 0.5f);
  ASSERT_EQ(renderer.draws.size(), 2u);
  EXPECT_EQ(renderer.draws[0].vertices[0].color, (Color{255, 255, 255, 128}));
  // The tag's own alpha is multiplied by the fade: 128 * 0.5 = 64. The untagged run has 255 * 0.5
  // = 127.5, which rounds up to 128.
  EXPECT_EQ(renderer.draws[1].vertices[0].color, (Color{0, 255, 0, 64}));
}

// --- line breaking, on fixed advances ---

namespace {
// Input and expected lines for the line breaker alone, with no font involved.
struct BreakCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* text;
  int wrap;  // 0: no wrapping
  std::vector<std::string> lines;
};
class TextLineBreaker : public testing::TestWithParam<BreakCase> {};
}  // namespace

TEST_P(TextLineBreaker, GivesTheExpectedLines) {
  const BreakCase& c = GetParam();
  // One item is made per code point, so the ranges that come back can index this vector directly.
  const std::vector<char32_t> cps = DecodeUtf8(c.text);
  std::vector<BreakItem> items;
  for (char32_t cp : cps) items.push_back({cp, 10});  // every character 10 px wide
  std::optional<int> wrap;
  if (c.wrap > 0) wrap = c.wrap;
  std::vector<std::string> got;
  for (const LineRange& r : BreakLines(items, wrap)) {
    // A range is half open: end is one past the line's last character. An empty line has begin
    // equal to end and encodes to "".
    got.push_back(EncodeUtf8({cps.begin() + r.begin, cps.begin() + r.end}));
    // The width counts just the characters inside the range. Spaces at a wrap belong to neither
    // line: "aaa    bbb" gives two lines of 30 px.
    EXPECT_EQ(r.width, 10 * int(r.end - r.begin));
  }
  EXPECT_EQ(got, c.lines);
}

// Empty text has no lines, but a trailing newline adds an empty one. At 75 px "aaa bbb" (70) fits
// and "ccc" moves down. For the full stop, 20 px would hold "金幣", but then "。" would start a line,
// so "幣" moves down with it. For the bracket, 30 px would hold "金「幣", but "」" would start the next
// line and "「" may not end one, so the break falls after "金". "Coins" is 50 px, too wide for any
// 40 px line, so it is cut after "Coin".
INSTANTIATE_TEST_SUITE_P(
    Text, TextLineBreaker,
    testing::Values(
        BreakCase{"Empty", "", 0, {}}, BreakCase{"OneLine", "one two three", 0, {"one two three"}},
        BreakCase{"ExplicitBreaks", "one\ntwo\n\nthree", 0, {"one", "two", "", "three"}},
        BreakCase{"TrailingBreak", "one\n", 0, {"one", ""}},
        BreakCase{"WrapAtSpaces", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
        BreakCase{"SpacesHangAtTheBreak", "aaa    bbb", 50, {"aaa", "bbb"}},
        BreakCase{"LeadingSpacesKept", "  aa", 0, {"  aa"}},
        BreakCase{"BreaksAndWrapTogether", "aa bb\ncc dd", 30, {"aa", "bb", "cc", "dd"}},
        BreakCase{"LongWordIsCut", "abcdefgh", 35, {"abc", "def", "gh"}},
        BreakCase{"CjkBetweenAnyTwo", "金幣金幣金幣", 25, {"金幣", "金幣", "金幣"}},
        BreakCase{"NoLineStartsWithAFullStop", "金幣。金", 20, {"金", "幣。", "金"}},
        BreakCase{"NoLineEndsWithAnOpeningBracket", "金「幣」", 30, {"金", "「幣」"}},
        BreakCase{"LatinWordAfterCjk", "金幣Coins", 40, {"金幣", "Coin", "s"}}),
    [](const testing::TestParamInfo<BreakCase>& i) { return std::string(i.param.name); });

// --- lines through real fonts ---

TEST(TextLines, WrappingAtABoxWidthBreaksAtSpaces) {
  Fonts f;
  TextSettings s = Style();
  // The box is measured from the font, so the test does not depend on the exact glyph widths.
  const int pair = Lay(f.library, "aa bb", s).lines[0].box.w;
  s.wrap = true;
  // Two spare pixels let "aa bb" fit, but not another word after it.
  TextLayout l = Lay(f.library, "aa bb aa bb aa", s, {float(pair + 2), 500});
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(LineText(l, 0), "aa bb");
  EXPECT_EQ(LineText(l, 1), "aa bb");
  EXPECT_EQ(LineText(l, 2), "aa");
  // The space at the wrap is not counted, so the wrapped line is as wide as the pair laid out
  // alone.
  EXPECT_EQ(l.lines[1].box.w, pair);
  // Without wrap the same box keeps one line.
  s.wrap = false;
  EXPECT_EQ(Lay(f.library, "aa bb aa bb aa", s, {float(pair + 2), 500}).lines.size(), 1u);
}

TEST(TextLines, CjkWrapsBetweenCharacters) {
  Fonts f("zh-tw");
  TextSettings s = Style("General");
  const int one = Lay(f.library, "金", s).lines[0].box.w;
  s.wrap = true;
  // Two and a half characters wide: two fit and a third does not, so six characters without a
  // space make three lines.
  TextLayout l = Lay(f.library, "金幣金幣金幣", s, {2.5f * float(one), 500});
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(LineText(l, 2), "金幣");
}

TEST(TextLines, LineSpacingSetsTheDistanceBetweenLineTops) {
  Fonts f;
  TextSettings s = Style();
  TextLayout single = Lay(f.library, "a\nb\nc", s);
  ASSERT_EQ(single.lines.size(), 3u);
  EXPECT_EQ(single.lines[1].box.y - single.lines[0].box.y, single.lineHeight);
  s.lineSpacing = 1.5f;
  TextLayout wide = Lay(f.library, "a\nb\nc", s);
  // Measured over two steps, which makes 2 * 1.5 = 3 whole line heights. A single step would be
  // half a pixel off for an odd line height.
  EXPECT_EQ(wide.lines[2].box.y - wide.lines[0].box.y, 3 * single.lineHeight);
  // The extra spacing lies between lines and is not added below the last one.
  EXPECT_EQ(wide.bounds.h, wide.lines[2].box.y + wide.lineHeight);
}

// --- alignment ---

namespace {
// One setting for each axis; both are checked in the same layout.
struct AlignCase {
  TextAlign align;
  TextVerticalAlign vertical;
};
class TextAlignment : public testing::TestWithParam<AlignCase> {};
}  // namespace

TEST_P(TextAlignment, MovesLinesInTheBox) {
  Fonts f;
  TextSettings s = Style();
  s.align = GetParam().align;
  s.verticalAlign = GetParam().vertical;
  const int W = 400, H = 300;
  // The two lines differ in width, so centring or right-aligning the block as a whole would put
  // the shorter line in the wrong place.
  TextLayout l = Lay(f.library, "Hi\nHello there", s, {float(W), float(H)});
  ASSERT_EQ(l.lines.size(), 2u);
  for (const TextLine& line : l.lines) {
    const PixelRect& b = line.box;
    switch (s.align) {
      case TextAlign::Left:
        EXPECT_EQ(b.x, 0);
        break;
      case TextAlign::Center:
        // Boxes sit on whole pixels, so an odd remainder leaves the line half a pixel off centre.
        EXPECT_NEAR(b.x + b.w / 2.0, W / 2.0, 1.0);
        break;
      case TextAlign::Right:
        EXPECT_EQ(b.x + b.w, W);
        break;
    }
  }
  // Runs move with their lines.
  EXPECT_EQ(l.runs.front().box.x, l.lines[0].box.x);
  EXPECT_EQ(l.runs.back().box.x + l.runs.back().box.w, l.lines[1].box.x + l.lines[1].box.w);
  // Vertically the lines move as one block, so its outer edges are what is compared with the box.
  const int top = l.lines[0].box.y, bottom = l.lines[1].box.y + l.lines[1].box.h;
  switch (s.verticalAlign) {
    case TextVerticalAlign::Top:
      EXPECT_EQ(top, 0);
      break;
    case TextVerticalAlign::Middle:
      EXPECT_NEAR((top + bottom) / 2.0, H / 2.0, 1.0);
      break;
    case TextVerticalAlign::Bottom:
      EXPECT_EQ(bottom, H);
      break;
  }
}

// Five of the nine pairs, enough for every value of both axes to appear at least once.
INSTANTIATE_TEST_SUITE_P(Text, TextAlignment,
                         testing::Values(AlignCase{TextAlign::Left, TextVerticalAlign::Top},
                                         AlignCase{TextAlign::Center, TextVerticalAlign::Middle},
                                         AlignCase{TextAlign::Right, TextVerticalAlign::Bottom},
                                         AlignCase{TextAlign::Center, TextVerticalAlign::Top},
                                         AlignCase{TextAlign::Right, TextVerticalAlign::Middle}));

// --- bad bytes ---

namespace {
struct Utf8Case {
  const char* name;
  // A std::string and not a char pointer, so that a zero byte inside does not end the text.
  std::string bytes;
  std::vector<char32_t> decoded;
};
class TextUtf8 : public testing::TestWithParam<Utf8Case> {};
constexpr char32_t R = kReplacementChar;
}  // namespace

TEST_P(TextUtf8, DecodesWithReplacementsAndLaysOut) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
  // The whole path copes too: only clean UTF-8 reaches SDL_ttf.
  Fonts f;
  RecordingRenderer r;
  TextBlock block;
  block.SetText(c.bytes);
  block.SetSettings(Style());
  block.DrawInRect(r, f.library, {0, 0}, {200, 100}, 1.f, 1.f);
  // A run of valid UTF-8 comes back unchanged from decoding and encoding. A bad byte would come
  // back as the three bytes of the replacement character and differ.
  for (const TextRun& run : block.Layout(f.library, {200, 100}, 1.f).runs)
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(run.text)), run.text);
}

// A sequence that is right so far but cut short becomes one replacement: E2 82 gives one, and so
// does F0 9F 90 before "b". If the second byte can never follow the first, every byte is replaced
// by itself: E0 80 80 gives three, F4 90 80 80 four. Some literals are split in two because the
// "b" or "a" after a hex escape would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Text, TextUtf8,
    testing::Values(
        Utf8Case{"Valid", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB9", {'a', 0xE9, 0x20AC, 0x1F439}},
        Utf8Case{"StrayByte",
                 "a\xFF"
                 "b",
                 {'a', R, 'b'}},
        Utf8Case{"LoneContinuation",
                 "\x80"
                 "a",
                 {R, 'a'}},
        Utf8Case{"CutShort", "a\xE2\x82", {'a', R}},
        Utf8Case{"CutBeforeAscii",
                 "\xF0\x9F\x90"
                 "b",
                 {R, 'b'}},
        Utf8Case{"Overlong", "\xC0\xAF", {R, R}},
        Utf8Case{"OverlongThreeBytes", "\xE0\x80\x80", {R, R, R}},
        Utf8Case{"Surrogate", "\xED\xA0\x80", {R, R, R}},
        Utf8Case{"PastUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
        Utf8Case{"NulInside", std::string("a\0b", 3), {'a', 0, 'b'}}),
    [](const testing::TestParamInfo<Utf8Case>& i) { return std::string(i.param.name); });

// --- drawing and its cache ---

TEST(TextCache, UnchangedTextsAreNotLaidOutOrRasterisedAgain) {
  Fonts f;
  RecordingRenderer r;
  TextBlock block;
  block.SetText("Coins 金幣");
  block.SetSettings(Style());
  // Three frames with the same input: one layout and one rasterising, but 3 * 2 = 6 draws.
  for (int frame = 0; frame < 3; ++frame)
    block.DrawInRect(r, f.library, {10, 20}, {300, 80}, 1.f, 1.f);
  EXPECT_EQ(block.LayoutCount(), 1);
  EXPECT_EQ(block.RasterCount(), 1);
  EXPECT_EQ(r.created, 2);  // one picture per run
  ASSERT_EQ(r.draws.size(), 6u);
  // The first run's picture sits at the rect's corner plus its box.
  const TextRun& first = block.Layout(f.library, {300, 80}, 1.f).runs[0];
  EXPECT_EQ(r.draws[0].vertices[0].position, Vec2(10.f + first.box.x, 20.f + first.box.y));

  // A new colour or a fade reuses the pictures.
  block.MutableSettings().color = Color::Hex(0xff0000);
  // Cleared so that draws[0] below is from the new colour and not from the first frame.
  r.draws.clear();
  block.DrawInRect(r, f.library, {10, 20}, {300, 80}, 1.f, 0.5f);
  EXPECT_EQ(block.RasterCount(), 1);
  EXPECT_EQ(r.draws[0].vertices[0].color, Color::Hex(0xff0000, 128));

  // New text, a new scale or a new language redo the work.
  block.SetText("Coins 金币");
  block.DrawInRect(r, f.library, {10, 20}, {300, 80}, 1.f, 1.f);
  EXPECT_EQ(block.LayoutCount(), 2);
  block.DrawInRect(r, f.library, {10, 20}, {300, 80}, 2.f, 1.f);
  // Size 32 at scale 2. This asks for the box and scale just drawn, so it must be answered from
  // the cache; a new layout would push the count below past 4.
  EXPECT_EQ(block.Layout(f.library, {300, 80}, 2.f).pixelSize, 64);
  // Nothing tells the block about the change. It has to notice by itself at the next draw that the
  // library's language is another one.
  f.library.SetLanguage("zh-cn");
  block.DrawInRect(r, f.library, {10, 20}, {300, 80}, 2.f, 1.f);
  // One each for the first draw, the new text, the new scale and the new language.
  EXPECT_EQ(block.LayoutCount(), 4);
  EXPECT_EQ(block.RasterCount(), 4);
  EXPECT_EQ(block.Layout(f.library, {300, 80}, 2.f).runs[1].face->resolvedFamily,
            "Noto Sans CJK SC");
}

TEST(TextCache, WithoutTexturesTheTextStillLaysOutAndDrawsNothing) {
  Fonts f;
  RecordingRenderer r;
  // Textures asked of this renderer fail, so the run has no picture. The icon brings its own
  // texture and is still drawn.
  r.failTextures = true;
  TextBlock block;
  block.SetText("Coins <sprite=0>");
  block.SetSettings(Style());
  block.SetIcons({Icon(32, 32)});
  block.DrawInRect(r, f.library, {0, 0}, {300, 80}, 1.f, 1.f);
  const TextLayout& l = block.Layout(f.library, {300, 80}, 1.f);
  EXPECT_EQ(l.runs.size(), 1u);
  EXPECT_EQ(l.icons.size(), 1u);
  ASSERT_EQ(r.draws.size(), 1u);  // the icon only
  EXPECT_EQ(r.draws[0].texture, block.Icons()[0]->texture.get());
}

TEST(TextCache, AnUnknownFontIsReportedOnceAndDrawsNothing) {
  Fonts f;
  LogCapture log;
  RecordingRenderer r;
  TextBlock block;
  block.SetText("Coins");
  // A font name that the map does not have.
  block.SetSettings(Style("Headline"));
  block.DrawInRect(r, f.library, {0, 0}, {300, 80}, 1.f, 1.f);
  // Drawn twice on purpose: a failure that is not remembered would log an error every frame.
  block.DrawInRect(r, f.library, {0, 0}, {300, 80}, 1.f, 1.f);
  EXPECT_EQ(log.Count(LogLevel::Error, "'Headline'"), 1);
  EXPECT_NE(block.Error().find("'Headline'"), std::string::npos);
  EXPECT_TRUE(r.draws.empty());
}

// Real pixels through SDL's software renderer on the dummy video driver.
TEST(TextPixels, BothScriptsAreDrawnInTheirBoxesInTheTextColour) {
  // SDL reads the hint when the video subsystem starts, so it must be set before that.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("text", 0, 0, 320, 120, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    // The inner scope ends the block, the fonts and the renderer, in that order, before the window
    // they draw to is destroyed.
    SdlRenderer renderer(window, true);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    Fonts f;
    TextBlock block;  // after the renderer: its pictures go first
    block.SetText("Coins 金幣");
    TextSettings s = Style("Rounded", 40);
    s.color = Color::Hex(0xff0000);
    block.SetSettings(s);
    // Opaque black, so any red or green found later was put there by the text.
    renderer.Clear({0, 0, 0, 255});
    const Vec2 at{10, 10};
    block.DrawInRect(renderer, f.library, at, {300, 100}, 1.f, 1.f);
    std::vector<Uint32> px(320 * 120);
    // Read before anything is presented, as the back buffer's content is not defined after that.
    // The pitch is 320 pixels of 4 bytes.
    ASSERT_EQ(
        SDL_RenderReadPixels(renderer.Raw(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 320 * 4),
        0);
    // Same box and scale as the draw, so these are the boxes that were drawn.
    const TextLayout& l = block.Layout(f.library, {300, 100}, 1.f);
    ASSERT_EQ(l.runs.size(), 2u);
    // In ARGB8888 red is in bits 16 to 23 and green in bits 8 to 15.
    auto red = [&](int x, int y) { return (px[y * 320 + x] >> 16) & 0xff; };
    auto green = [&](int x, int y) { return (px[y * 320 + x] >> 8) & 0xff; };
    for (const TextRun& run : l.runs) {
      int lit = 0;
      // Run boxes are relative to the rect's corner, so its position is added for each pixel
      // looked up.
      for (int y = run.box.y; y < run.box.y + run.box.h; ++y)
        for (int x = run.box.x; x < run.box.x + run.box.w; ++x)
          lit += red(x + int(at.x), y + int(at.y)) > 128;
      // Enough bright pixels to show that this script has visible glyphs, without fixing their
      // shapes.
      EXPECT_GT(lit, 50) << run.text;
    }
    int outside = 0, notRed = 0;
    const PixelRect b = l.bounds;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 320; ++x) {
        // Red blended over black can never contain green, not even on smoothed edges.
        notRed += green(x, y) > 0;
        // Leaves one pixel of margin on each side. With b.x = 0 and at.x = 10 the box covers
        // columns 10 to 9 + b.w, and 9 to 10 + b.w count as inside.
        const bool in = x >= b.x + at.x - 1 && x <= b.x + b.w + at.x && y >= b.y + at.y - 1 &&
                        y <= b.y + b.h + at.y;
        if (!in) outside += red(x, y) > 0;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(notRed, 0);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// --- world text ---

TEST(TextRenderer, RasterisesAtTheScreenSizeAndCentresOnItsNode) {
  EngineFixture e;
  Fonts f;
  Camera& camera = e.engine->MainCamera();  // 96 px per unit on the default screen
  Node& node = e.NewNode("Amount");
  node.SetPosition({1, -2, 0});
  // The size is in world units: 0.5 * 96 px per unit = 48 px.
  TextSettings s = Style("Rounded", 0.5f);
  s.align = TextAlign::Center;
  s.verticalAlign = TextVerticalAlign::Middle;
  auto& text = node.AddComponent<TextRenderer>("+100", s);
  EXPECT_EQ(text.Layout(f.library, camera).pixelSize, 48);

  RecordingRenderer r;
  RenderContext ctx{r, camera};
  text.Draw(ctx);
  const Vec2 centre = camera.WorldToScreen({1, -2});
  const TextLayout& l = text.Layout(f.library, camera);
  const TextPlacement at = text.Placement(camera);
  // Placement maps layout pixels to the screen, so the middle of the laid out bounds has to land
  // on the node's position.
  const Vec2 mid = at.Map(l.bounds.x + l.bounds.w / 2.f, l.bounds.y + l.bounds.h / 2.f);
  EXPECT_NEAR(mid.x, centre.x, 1.f);
  EXPECT_NEAR(mid.y, centre.y, 1.f);
  ASSERT_EQ(r.draws.size(), 1u);
  const Extent drawn = ExtentOf(r.draws);
  EXPECT_NEAR((drawn.minX + drawn.maxX) / 2, centre.x, 1.f);

  // A node scale (a pop-in) stretches the picture without new rasterising; a fade reaches
  // the colour's alpha.
  node.SetLocalScale({2, 2, 1});
  text.SetAlpha(0.5f);
  r.draws.clear();
  // Taken before the second draw, so that the comparison shows what that draw alone added.
  const int rasters = text.Block().RasterCount();
  text.Draw(ctx);
  EXPECT_EQ(text.Block().RasterCount(), rasters);
  const Extent scaled = ExtentOf(r.draws);
  EXPECT_NEAR(scaled.maxX - scaled.minX, 2 * (drawn.maxX - drawn.minX), 1.f);
  EXPECT_EQ(r.draws[0].vertices[0].color.a, 128);

  // Zooming in re-rasterises at the new size, so the text stays sharp.
  camera.SetHalfHeight(2.5f);
  // Half the height doubles the zoom to 192 px per unit, and 0.5 * 192 = 96. The node's scale of 2
  // is still set but does not count, or this would be 192.
  EXPECT_EQ(text.Layout(f.library, camera).pixelSize, 96);
}

TEST(TextRenderer, NoFontLibraryDrawsNothingAndSaysSo) {
  // No Fonts is made in this test. Draw is not handed a library, so without one around it has
  // nothing to lay out with.
  EngineFixture e;
  Node& node = e.NewNode("Amount");
  auto& text = node.AddComponent<TextRenderer>("+100");
  RecordingRenderer r;
  RenderContext ctx{r, e.engine->MainCamera()};
  text.Draw(ctx);
  // The second draw shows that the error is logged once and not every frame.
  text.Draw(ctx);
  EXPECT_TRUE(r.draws.empty());
  EXPECT_EQ(e.log.Count(LogLevel::Error, "no font library"), 1);
}

// --- UI text ---

TEST(TextUi, DrawsInItsRectAtTheCanvasScale) {
  EngineFixture e;
  Fonts f;
  Node& root = e.NewNode("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  Node& label = root.AddChild("Label");
  RectTransform& rt = RequireRectTransform(label);
  rt.SetSizeDelta({400, 100});
  rt.SetAnchoredPosition({-100, 200});
  auto& text = label.AddComponent<UiText>("Coins 金幣", Style("Rounded", 40));

  RecordingRenderer r;
  RenderContext ctx{r, e.engine->MainCamera()};
  canvas.DrawOverlay(ctx);
  // The default canvas is laid out for 1080 x 1920 and shown on 540 x 960: half size.
  const UiRect screen = rt.ScreenRect();
  const TextLayout& l = text.Layout(f.library, screen, 0.5f);
  // 40 canvas units at the canvas scale of 0.5.
  EXPECT_EQ(l.pixelSize, 20);
  ASSERT_EQ(r.draws.size(), 2u);
  // The rect's corner is rounded to whole pixels before the run's box is added, so the position
  // can be compared exactly.
  EXPECT_EQ(r.draws[0].vertices[0].position, Vec2(std::round(screen.min.x) + l.runs[0].box.x,
                                                  std::round(screen.min.y) + l.runs[0].box.y));
  const Extent full = ExtentOf(r.draws);
  EXPECT_LE(full.maxX, screen.max.x);

  // A pop-in scale shrinks the picture about the pivot without new rasterising.
  label.SetLocalScale({0.5f, 0.5f, 1});
  r.draws.clear();
  canvas.DrawOverlay(ctx);
  // Still the one from the first draw: the node's scale stretches the picture and is not part of
  // the rasterised size.
  EXPECT_EQ(text.Block().RasterCount(), 1);
  const Extent half = ExtentOf(r.draws);
  EXPECT_NEAR(half.maxX - half.minX, (full.maxX - full.minX) / 2, 1.f);
}

// --- templates ---

namespace {
// The file and path given here are what an error message cites. The store may stay null for
// settings that load no assets.
TemplateContext TestContext(AssetStore* store = nullptr) {
  return {"Test.tmpl.json", "/components/0", store};
}
}  // namespace

TEST(TextTemplates, ComponentsAreMadeFromTheirSettings) {
  EngineFixture e;
  // Puts the factories under their names in the registry; the Find calls below are dereferenced
  // unchecked and need them there.
  RegisterTextComponents();
  const TemplateContext ctx = TestContext();
  Node& node = e.NewNode("Amount");
  auto world = nlohmann::json::parse(
      R"({"text": "+5", "font": "Rounded", "size": 0.4, "align": "right", "box": [2, 1],
          "color": "#ffcc00", "order": 3})");
  SettingsReader rw(world, ctx);
  (*ComponentRegistry::Find("TextRenderer"))(node, rw);
  // Comes last, when the factory has read the settings it knows.
  rw.Finish();
  auto* t = node.GetComponent<TextRenderer>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Text(), "+5");
  EXPECT_EQ(t->Settings().font, "Rounded");
  EXPECT_FLOAT_EQ(t->Settings().size, 0.4f);
  EXPECT_EQ(t->Settings().align, TextAlign::Right);
  // Not in the JSON, so this is the default.
  EXPECT_EQ(t->Settings().verticalAlign, TextVerticalAlign::Middle);
  EXPECT_EQ(t->Settings().color, Color::Hex(0xffcc00));
  EXPECT_EQ(t->BoxSize(), Vec2(2, 1));
  EXPECT_EQ(t->Order(), 3);

  Node& label = e.NewNode("Label");
  auto ui = nlohmann::json::parse(R"({"text": "Shop", "size": 40, "wrap": true})");
  SettingsReader ru(ui, ctx);
  (*ComponentRegistry::Find("UiText"))(label, ru);
  ru.Finish();
  EXPECT_TRUE(Must(label.GetComponent<UiText>()).Settings().wrap);
  // The JSON asks for no rect, so making the UiText must have given the node one.
  EXPECT_NE(label.GetComponent<RectTransform>(), nullptr);
}

namespace {
// Settings with one mistake and the key that the error has to point at.
struct BadSettingCase {
  const char* name;
  const char* settings;
  const char* field;
};
class TextTemplateErrors : public testing::TestWithParam<BadSettingCase> {};
}  // namespace

TEST_P(TextTemplateErrors, NameTheField) {
  EngineFixture e;
  RegisterTextComponents();
  // A real store, so that the icon with no file behind it fails in loading and not for want of a
  // store.
  AssetStore store{HL_SOURCE_ASSETS};
  const TemplateContext ctx = TestContext(&store);
  Node& node = e.NewNode("Amount");
  auto json = nlohmann::json::parse(GetParam().settings);
  SettingsReader r(json, ctx);
  // The error may come from the factory or from Finish, so both calls are inside the try.
  try {
    (*ComponentRegistry::Find("TextRenderer"))(node, r);
    r.Finish();
    // Reached only if neither call threw.
    FAIL() << "no error";
  } catch (const TemplateError& err) {
    const std::string m = err.what();
    EXPECT_NE(m.find("Test.tmpl.json"), std::string::npos) << m;
    // The slash and the colon make the key match as the whole last step of the path and not as a
    // part of some other word.
    EXPECT_NE(m.find(std::string("/") + GetParam().field + ": "), std::string::npos) << m;
  }
}

// "middle" is a vertical alignment and "center" a horizontal one, so each is tried on the wrong
// axis. A misspelt key must be an error too, or the setting would be lost without a word.
INSTANTIATE_TEST_SUITE_P(
    Text, TextTemplateErrors,
    testing::Values(BadSettingCase{"Align", R"({"align": "middle"})", "align"},
                    BadSettingCase{"VerticalAlign", R"({"verticalAlign": "center"})",
                                   "verticalAlign"},
                    BadSettingCase{"ZeroSize", R"({"size": 0})", "size"},
                    BadSettingCase{"NegativeSpacing", R"({"lineSpacing": -1})", "lineSpacing"},
                    BadSettingCase{"NegativeBox", R"({"box": [-1, 1]})", "box"},
                    BadSettingCase{"IconsNotAList", R"({"icons": "Coin.svg"})", "icons"},
                    BadSettingCase{"MissingIcon", R"({"icons": ["Demo/Nope.svg"]})", "icons"},
                    BadSettingCase{"Typo", R"({"txet": "+5"})", "txet"}),
    [](const testing::TestParamInfo<BadSettingCase>& i) { return std::string(i.param.name); });
