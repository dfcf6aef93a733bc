/*
 * Checks how pictures get from SVG and PNG bytes to sprites: reading an SVG's size, rasterising it
 * at a scale, decoding PNGs, caching the pixels in memory and on disk, grouping sprites into
 * atlases and making textures. The loading tests register the image loaders on an AssetStore over
 * a fixture or temporary folder, start a load and run the engine fixture until the task is done.
 * Without a renderer the sprites carry sizes but no texture; the last tests add SDL's software
 * renderer and read drawn pixels back. Cache tests open a new cache on the same folder when they
 * need memory to be empty.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/ImageLoader.h"
#include "engine/assets/RasterCache.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SvgRaster.h"
#include "engine/render/Renderer.h"
#include "support/AsyncTestHelpers.h"
#include "support/EngineFixture.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::FailureOf;
using testing_support::LoadOrFail;
using testing_support::ReadBytes;
using testing_support::RunUntilDone;
using testing_support::TempDir;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

namespace {

fs::path FixtureDir() {
  return testing_support::FixtureDir("images");
}

// Channels are ints so that the printer below shows numbers; Uint8 values would be streamed as
// characters.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
// Picked up by GoogleTest for failed comparisons; it is found through Rgba's namespace, so the two
// stay together.
std::ostream& operator<<(std::ostream& o, const Rgba& c) {
  return o << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// A pixel of an RGBA32 surface (bytes in R, G, B, A order).
Rgba PixelAt(const SDL_Surface* s, int x, int y) {
  // Rows are stepped by pitch, which may be larger than four bytes times the width.
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// The flag fixture at (fx, fy) of its width and height: red left, blue lower right, clear
// upper right (SVG y runs down, like surface rows).
void ExpectFlagColours(const SDL_Surface* s) {
  // The three points lie well inside their areas, so smoothed edges do not reach them even in
  // small rasters: at 40x20 they are (10,10), (30,15) and (30,5), at 12x6 (3,3), (9,4) and (9,1).
  EXPECT_EQ(PixelAt(s, s->w / 4, s->h / 2), kRed);
  EXPECT_EQ(PixelAt(s, s->w * 3 / 4, s->h * 3 / 4), kBlue);
  // Just the alpha, since the colour of a fully clear pixel shows nowhere.
  EXPECT_EQ(PixelAt(s, s->w * 3 / 4, s->h / 4).a, 0);
}

// Settings with what the test cares about; the rest as the defaults.
ImageLoaderSettings Settings(float scale, IRenderer* renderer = nullptr, fs::path diskCache = {}) {
  ImageLoaderSettings s;
  s.renderer = renderer;
  s.rasterScale = scale;
  s.diskCache = std::move(diskCache);
  return s;
}

// Read at the first use and kept, so the tests share one string, which also serves as the content
// the cache looks pictures up by.
const std::string& FlagSvg() {
  static const std::string bytes = ReadBytes(FixtureDir() / "Flag.svg");
  return bytes;
}

}  // namespace

// --- SVG size, pixels and reader warnings ---------------------------------------------------

TEST(ImageSvg, DesignSizeComesFromTheRoot) {
  struct Case {
    const char* svg;
    double w, h;
  };
  // Lengths are brought to pixels at 96 to the inch: 72pt is one inch, so 96. A percentage gives
  // no size, so the viewBox supplies it. Each side is settled by itself: width 64 with a viewBox
  // of 8 by 4 gives 64 by 4, not 64 by 32. An svg tag inside a comment is passed over.
  const Case cases[] = {
      {R"(<svg width="40" height="20"/>)", 40, 20},
      {R"(<svg width='30px' height='12px'/>)", 30, 12},
      {R"(<svg width="72pt" height="1in"/>)", 96, 96},
      {R"(<svg viewBox="0 0 160 140"/>)", 160, 140},
      {R"(<svg viewBox="-5,-5,50,25" width="100%"/>)", 50, 25},
      {R"(<svg width="64" viewBox="0 0 8 4"/>)", 64, 4},
      {"<?xml version=\"1.0\"?><!-- <svg width=\"1\" height=\"1\"> -->\n<svg\n  width=\"64\"\n"
       "  height=\"32\" viewBox=\"0 0 8 4\"><rect/></svg>",
       64, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    SvgSize s = ReadSvgDesignSize(c.svg);
    EXPECT_DOUBLE_EQ(s.width, c.w);
    EXPECT_DOUBLE_EQ(s.height, c.h);
  }
}

// One side of zero is enough to refuse a document, as is a negative viewBox side; a size on a root
// other than svg does not count.
TEST(ImageSvg, DocumentsWithoutASizeAreRefused) {
  for (const char* svg : {"<svg/>", "<svg width='0' height='5'/>", "<svg viewBox='0 0 -1 4'/>",
                          "<html width='4' height='4'/>", "no markup at all", ""}) {
    SCOPED_TRACE(svg);
    EXPECT_THROW(ReadSvgDesignSize(svg), std::runtime_error);
  }
}

TEST(ImageSvg, PixelSizesAreTheNearestAndAtLeastOne) {
  struct Case {
    SvgSize units;
    double scale;
    PixelSize px;
  };
  // Each side is rounded by itself: 33 at 0.5 is 16.5 and becomes 17, 40x20 at 0.77 is 30.8 by
  // 15.4 and becomes 31x15. A side of 0.2 would round to nothing and is raised to 1. 100 at 2.56
  // must give 256 even if the product is a hair off in floating point, which rounding up would
  // turn into 257.
  const Case cases[] = {
      {{40, 20}, 2, {80, 40}},        {{40, 20}, 0.3, {12, 6}},   {{33, 10}, 0.5, {17, 5}},
      {{0.2, 0.2}, 1, {1, 1}},        {{40, 20}, 1.05, {42, 21}}, {{100, 100}, 2.56, {256, 256}},
      {{160, 140}, 0.75, {120, 105}}, {{40, 20}, 0.77, {31, 15}}, {{33, 10}, 0.51, {17, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units.width << "x" << c.units.height << " at " << c.scale);
    EXPECT_EQ(RasterPixels(c.units, c.scale), c.px);
  }
}

TEST(ImageSvg, WarnsAboutWhatTheReaderDrawsWrong) {
  struct Case {
    const char* svg;
    const char* warning;  // a fragment, or null for none
  };
  // Most warnings are paired with a near neighbour that must stay silent: gradient ends as plain
  // numbers warn but percentages or userSpaceOnUse do not, dashes warn on a circle but not on a
  // path, and text inside a comment is no text.
  const Case cases[] = {
      {R"(<svg width="4" height="4"><style>rect{fill:red}</style></svg>)", "<style>"},
      {R"(<svg width="4" height="4"><use href="#a"/></svg>)", "<use>"},
      {R"(<svg width="4" height="4"><text>Hi</text></svg>)", "<text>"},
      {R"(<svg width="4" height="4"><linearGradient id="g" x1="0" x2="1"/></svg>)", "'g'"},
      {R"(<svg width="4" height="4"><radialGradient id="f" cx="50%" fx="20%"/></svg>)", "focal"},
      {R"(<svg width="4" height="4"><linearGradient id="p" x1="0%" x2="100%"/></svg>)", nullptr},
      {R"(<svg width="4" height="4"><radialGradient id="u" cx="2" r="3" )"
       R"(gradientUnits="userSpaceOnUse"/></svg>)",
       nullptr},
      {R"(<svg width="4" height="4"><!-- <text> --><rect fill="#fff"/></svg>)", nullptr},
      {R"(<svg width="4" height="4"><circle r="2" stroke-dasharray="1 1"/></svg>)", "dashes"},
      {R"(<svg width="4" height="4"><path d="M0 0 L4 4" stroke-dasharray="1 1"/></svg>)", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    std::vector<std::string> w = SvgReaderWarnings(c.svg);
    if (!c.warning) {
      // The front is read just when the check fails, that is, when there is a warning to show.
      EXPECT_TRUE(w.empty()) << w.front();
    } else {
      // Exactly one, so a document with one fault is not also blamed for something else.
      ASSERT_EQ(w.size(), 1u);
      EXPECT_NE(w[0].find(c.warning), std::string::npos) << w[0];
    }
  }
}

TEST(ImageSvg, RasterisedAtTheSizeAskedWithItsColours) {
  const SvgSize design = ReadSvgDesignSize(FlagSvg());
  // Includes scales that round, 0.3 and 0.77, beside those that come out whole.
  const std::pair<double, PixelSize> cases[] = {
      {1.0, {40, 20}}, {2.0, {80, 40}}, {3.5, {140, 70}}, {0.3, {12, 6}}, {0.77, {31, 15}}};
  for (const auto& [scale, expected] : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    const PixelSize px = RasterPixels(design, scale);
    EXPECT_EQ(px, expected);
    SurfacePtr s = RasteriseSvg(FlagSvg(), px);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, px.width);
    EXPECT_EQ(s->h, px.height);
    // PixelAt takes the four bytes as R, G, B, A, so the colours checked next mean something just
    // in this format.
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
    ExpectFlagColours(s.get());
  }
}

TEST(ImageSvg, SizesTheReaderRoundsOffComeOutExact) {
  // The reader sizes its surface in float and can land a pixel wide at these.
  struct Case {
    const char* svg;
    PixelSize px;
  };
  // The sizes asked are also not quite in the drawing's proportions: 7x3 scaled to 57 wide would
  // be about 24.4 high, yet 25 rows are asked for. The surface must have the asked size, whatever
  // a uniform scale gives.
  const Case cases[] = {
      {R"(<svg width="7" height="3"><rect width="7" height="3" fill="#ff0000"/></svg>)", {57, 25}},
      {R"(<svg width="11" height="5"><rect width="11" height="5" fill="#ff0000"/></svg>)",
       {29, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    SurfacePtr s = RasteriseSvg(c.svg, c.px);
    ASSERT_TRUE(s);
    EXPECT_EQ((PixelSize{s->w, s->h}), c.px);
    // The middle must be painted too: a surface of the right size but left empty would pass the
    // check above.
    EXPECT_EQ(PixelAt(s.get(), s->w / 2, s->h / 2), kRed);
  }
}

// Pins down the channel order and the row order, and that alpha is kept as stored.
TEST(ImageSvg, PngDecodesWithItsPixels) {
  SurfacePtr s = DecodePng(ReadBytes(FixtureDir() / "Checker.png"));
  ASSERT_TRUE(s);
  ASSERT_EQ(s->w, 4);
  ASSERT_EQ(s->h, 2);
  // Indexed [y][x], top row first. The half-transparent yellow keeps 255 in red and green: with
  // alpha multiplied in they would be about 128.
  const Rgba expected[2][4] = {
      {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}},
      {{0, 0, 0, 255}, {0, 0, 0, 0}, {255, 255, 0, 128}, {128, 128, 128, 255}}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(s.get(), x, y), expected[y][x]) << x << "," << y;
}

// --- Loading sprites through the store -------------------------------------------------------

TEST(ImageLoad, SvgWorldSizeStaysTheSameAtEveryRasterScale) {
  // A new store for each scale, so that no sprite made at an earlier scale can be handed back.
  for (float scale : {0.5f, 0.77f, 1.f, 2.f, 3.5f}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    EngineFixture f;
    AssetStore store(FixtureDir());
    RegisterImageLoaders(store, Settings(scale));
    SpritePtr s = LoadOrFail<Sprite>(f, store, "Flag.svg");
    ASSERT_TRUE(s);
    // At 0.77 the raster is 31x15. Pixels per unit follow from the rounded width, 31 / 0.4 = 77.5
    // instead of 77, which is why the width in world units is exact while the height comes out as
    // 15 / 77.5, about 0.194 instead of 0.2.
    EXPECT_EQ(s->rect,
              (PixelRect{0, 0, int(std::lround(40 * scale)), int(std::lround(20 * scale))}));
    // Half a pixel over the 0.4 world units at most.
    EXPECT_NEAR(s->pixelsPerUnit, kSvgUnitsPerWorldUnit * scale, 0.5f / 0.4f);
    // The width exactly, the height within a pixel (its own rounding and the width's).
    EXPECT_FLOAT_EQ(s->WorldSize().x, 40 / kSvgUnitsPerWorldUnit);
    EXPECT_NEAR(s->WorldSize().y, 20 / kSvgUnitsPerWorldUnit, 1 / s->pixelsPerUnit);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(s->name, "Flag.svg");
    EXPECT_EQ(s->texture, nullptr) << "headless: no renderer, no texture";
  }
}

TEST(ImageLoad, PngKeepsItsPixelsAtAHundredPerUnit) {
  EngineFixture f;
  AssetStore store(FixtureDir());
  // A scale other than 1 on purpose: it applies to SVGs, and the PNG must come out at its own 4x2.
  RegisterImageLoaders(store, Settings(3));
  SpritePtr s = LoadOrFail<Sprite>(f, store, "Checker.png");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rect, (PixelRect{0, 0, 4, 2}));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, kPngPixelsPerUnit);
  EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
}

// A load can fail at each stage: the file is missing, cannot be decoded, has no size, would be too
// large, or is of another kind. The error must name both the address and the reason.
TEST(ImageLoad, UnloadableFilesFailNamingTheAddress) {
  TempDir dir;
  // Written here, as the declared width alone must get it refused.
  WriteBytes(dir.path / "Huge.svg", R"(<svg width="100000" height="10"><rect/></svg>)");
  fs::copy_file(FixtureDir() / "Broken.png", dir.path / "Broken.png");
  fs::copy_file(FixtureDir() / "NoSize.svg", dir.path / "NoSize.svg");
  fs::copy_file(FixtureDir() / "Flag.svg", dir.path / "Flag.svg");
  // An atlas manifest asked for as a single sprite.
  WriteBytes(dir.path / "Icons.atlas.json", "{}");
  struct Case {
    const char* address;
    const char* why;
  };
  const Case cases[] = {
      {"Flag.svg", nullptr},  // the control: the same setup loads a good file
      {"Missing.svg", "not found"}, {"Missing.png", "not found"},
      {"Broken.png", "not a PNG"},  {"NoSize.svg", "no size"},
      {"Huge.svg", "too large"},    {"Icons.atlas.json", "not an image"},
  };
  EngineFixture f;
  AssetStore store(dir.path);
  RegisterImageLoaders(store, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto t = store.Load<Sprite>(c.address);
    RunUntilDone(f, t);
    if (!c.why) {
      EXPECT_FALSE(t.IsFaulted()) << FailureOf(t);
      continue;
    }
    ASSERT_TRUE(t.IsFaulted());
    const std::string m = FailureOf(t);
    EXPECT_NE(m.find(c.address), std::string::npos) << m;
    EXPECT_NE(m.find(c.why), std::string::npos) << m;
    // A failed load leaves nothing behind under its address.
    EXPECT_EQ(store.Cached<Sprite>(c.address), nullptr);
  }
}

TEST(ImageLoad, OneContentAtOneSizeIsRasterisedOnce) {
  EngineFixture f;
  AssetStore store(FixtureDir());
  // Keeps the returned loaders, which give the test the cache's counters and the raster scale.
  auto images = RegisterImageLoaders(store, Settings(2));
  // Started together: the store shares the first two, the cache serves the copy's equal bytes.
  auto a = store.Load<Sprite>("Flag.svg");
  // No frame has been run since the first load began, so this one joins a load still under way.
  auto b = store.Load<Sprite>("Flag.svg");
  auto copy = store.Load<Sprite>("FlagCopy.svg");
  RunUntilDone(f, a);
  RunUntilDone(f, b);
  RunUntilDone(f, copy);
  ASSERT_FALSE(copy.IsFaulted()) << FailureOf(copy);
  // The same address gives the same sprite object. The copy has an address of its own, so just its
  // pixels are shared, as the count of one picture made shows.
  EXPECT_EQ(a.Result().get(), b.Result().get());
  EXPECT_EQ(copy.Result()->rect, a.Result()->rect);
  EXPECT_EQ(images->Cache().GetStats().made, 1);

  images->SetRasterScale(3);
  // Without this the store could answer with the sprite it already holds for the address, 80
  // pixels wide, and the new scale would not show.
  store.Clear();
  SpritePtr sharper = LoadOrFail<Sprite>(f, store, "Flag.svg");
  ASSERT_TRUE(sharper);
  EXPECT_EQ(sharper->rect.w, 120);
  // The cache tells pictures apart by content and size, so the raster at scale 2 cannot stand in
  // for scale 3.
  EXPECT_EQ(images->Cache().GetStats().made, 2) << "a new size is a new picture";
  EXPECT_THROW(images->SetRasterScale(0), std::invalid_argument);
  // NaN needs a check of its own: it compares false with everything, so a test for "zero or less"
  // alone would let it through.
  EXPECT_THROW(images->SetRasterScale(std::nanf("")), std::invalid_argument);
}

TEST(ImageLoad, ReaderWarningsAreLoggedWithTheAddress) {
  TempDir dir;
  // Still a loadable picture: a warning must not fail the load, which the assertion below
  // confirms.
  WriteBytes(dir.path / "Sign.svg", R"(<svg width="10" height="10"><text>Hi</text></svg>)");
  EngineFixture f;
  AssetStore store(dir.path);
  RegisterImageLoaders(store, {});
  ASSERT_TRUE(LoadOrFail<Sprite>(f, store, "Sign.svg"));
  EXPECT_EQ(f.log.Count(LogLevel::Warning, "Sign.svg: <text>"), 1);
}

// --- The raster cache ------------------------------------------------------------------------

TEST(RasterCache, AWarmStartFromDiskRasterisesNothing) {
  TempDir cache;
  const ImageLoaderSettings settings = Settings(2, nullptr, cache.path);
  PixelRect flagRect, bigRect;
  {
    EngineFixture f;
    AssetStore store(FixtureDir());
    auto images = RegisterImageLoaders(store, settings);
    SpritePtr flag = LoadOrFail<Sprite>(f, store, "Flag.svg");
    auto atlas = LoadOrFail<SpriteAtlas>(f, store, "Icons.atlas.json");
    ASSERT_TRUE(flag && atlas);
    flagRect = flag->rect;
    bigRect = atlas->GetSprite("BigFlag")->rect;
    const auto st = images->Cache().GetStats();
    EXPECT_EQ(st.made, 2);  // the flag at its own size and at the atlas's larger one
    // The atlas's own flag has the size of the plain one and shares its entry, and the PNG in the
    // atlas counts neither as made nor as written.
    EXPECT_EQ(st.diskWrites, 2);
  }
  std::vector<std::string> files;
  // Both names are expected to have the same extension, so the unspecified order of a folder
  // listing does not matter.
  for (const auto& e : fs::directory_iterator(cache.path)) files.push_back(e.path().extension());
  EXPECT_EQ(files, (std::vector<std::string>{".pixels", ".pixels"}))
      << "no temporary files are left";

  EngineFixture f;
  AssetStore store(FixtureDir());
  // The same settings, since another scale would ask for other sizes and find nothing on disk.
  auto images = RegisterImageLoaders(store, settings);
  SpritePtr flag = LoadOrFail<Sprite>(f, store, "Flag.svg");
  auto atlas = LoadOrFail<SpriteAtlas>(f, store, "Icons.atlas.json");
  ASSERT_TRUE(flag && atlas);
  EXPECT_EQ(flag->rect, flagRect);
  EXPECT_EQ(atlas->GetSprite("BigFlag")->rect, bigRect);
  const auto st = images->Cache().GetStats();
  EXPECT_EQ(st.made, 0);
  // One hit for each size of the flag; the atlas's smaller flag adds none.
  EXPECT_EQ(st.diskHits, 2);
}

// Takes one picture through a cold and a warm cache in each format and compares them pixel by
// pixel.
TEST(RasterCache, PicturesReadBackFromDiskMatchTheMadeOnes) {
  // As made (RGBA32), and in a texture's format, converted once before it is kept.
  for (const std::uint32_t format : {std::uint32_t(0), std::uint32_t(SDL_PIXELFORMAT_ARGB8888)}) {
    SCOPED_TRACE(format ? SDL_GetPixelFormatName(format) : "as made");
    TempDir dir;
    const PixelSize px{44, 22};
    const std::uint32_t want = format ? format : std::uint32_t(SDL_PIXELFORMAT_RGBA32);
    // This cache lives just for the statement, so the picture must be on disk by its end, and the
    // surface must outlive the cache that returned it.
    SurfacePtr cold = RasterCache(dir.path).GetOrMake(
        FlagSvg(), px, [&] { return RasteriseSvg(FlagSvg(), px); }, format);
    // Another cache on the same folder, with nothing in memory: the maker below reports a failure
    // if the disk does not serve the picture.
    RasterCache warmCache(dir.path);
    SurfacePtr warm = warmCache.GetOrMake(
        FlagSvg(), px,
        [&]() -> SurfacePtr {
          ADD_FAILURE() << "made again";
          return RasteriseSvg(FlagSvg(), px);
        },
        format);
    // Checked before the surfaces are dereferenced below.
    ASSERT_TRUE(cold && warm);
    EXPECT_EQ(cold->format->format, want);
    EXPECT_EQ(warm->format->format, want);
    ASSERT_EQ(warm->w, cold->w);
    ASSERT_EQ(warm->h, cold->h);
    // For ARGB8888 the channel names of PixelAt do not fit, but equal bytes in two surfaces of the
    // same format still mean equal pixels. Going pixel by pixel also leaves out any padding at the
    // row ends.
    for (int y = 0; y < cold->h; ++y)
      for (int x = 0; x < cold->w; ++x)
        ASSERT_EQ(PixelAt(warm.get(), x, y), PixelAt(cold.get(), x, y)) << x << "," << y;
    // Brought back to RGBA32, the format the colour check reads.
    SurfacePtr colours = InFormat(warm, SDL_PIXELFORMAT_RGBA32);
    ExpectFlagColours(colours.get());
    EXPECT_EQ(warmCache.GetStats().diskHits, 1);
  }
}

// Each damage must be noticed when the entry is read, lead to exactly one remake and one warning,
// and be repaired on disk for the next cache.
TEST(RasterCache, ADamagedEntryIsMadeAgain) {
  const PixelSize px{40, 20}, other{80, 40};
  using Damage = std::function<void(const fs::path& entry, const fs::path& otherEntry)>;
  // Reads the whole file, lets fn change the bytes and writes them back in place.
  auto edit = [](const fs::path& p, const std::function<void(std::string&)>& fn) {
    std::string b = ReadBytes(p);
    fn(b);
    WriteBytes(p, b);
  };
  // An entry here is 16 + 40 * 20 * 4 + 32 = 3248 bytes, so the changed byte, number 1624, lies in
  // the pixels, where just a check of the content can find it. Taking off the last 32 bytes
  // removes that check. The entry of another size is sound in itself, so it must be turned down
  // for not being the picture asked for.
  const std::pair<const char*, Damage> cases[] = {
      {"cut in half", [&](auto& p, auto&) { edit(p, [](auto& b) { b.resize(b.size() / 2); }); }},
      {"one byte changed",
       [&](auto& p, auto&) { edit(p, [](auto& b) { b[b.size() / 2] ^= 0x40; }); }},
      {"empty", [&](auto& p, auto&) { edit(p, [](auto& b) { b.clear(); }); }},
      {"not a picture", [&](auto& p, auto&) { edit(p, [](auto& b) { b = "scribble"; }); }},
      {"the pixels without the check",
       [&](auto& p, auto&) { edit(p, [](auto& b) { b.resize(b.size() - 32); }); }},
      {"one byte more", [&](auto& p, auto&) { edit(p, [](auto& b) { b.push_back('x'); }); }},
      {"another size's entry",
       [&](auto& p, auto& o) { fs::copy_file(o, p, fs::copy_options::overwrite_existing); }},
  };
  auto make = [&](PixelSize s, int* calls) {
    // Captured by copy: the returned maker outlives this call, so a reference to s would dangle.
    return [s, calls] {
      ++*calls;
      return RasteriseSvg(FlagSvg(), s);
    };
  };
  for (const auto& [what, damage] : cases) {
    SCOPED_TRACE(what);
    TempDir dir;
    int calls = 0;
    {
      RasterCache first(dir.path);
      first.GetOrMake(FlagSvg(), px, make(px, &calls));
      first.GetOrMake(FlagSvg(), other, make(other, &calls));
    }
    // Used just to learn the file names; it loads no picture.
    RasterCache probe(dir.path);
    damage(probe.FileFor(FlagSvg(), px), probe.FileFor(FlagSvg(), other));

    // From here on the count covers remakes alone.
    calls = 0;
    // A fresh cache, as the first one could have served the picture from memory without looking at
    // the damaged file.
    RasterCache second(dir.path);
    SurfacePtr s = second.GetOrMake(FlagSvg(), px, make(px, &calls));
    ASSERT_TRUE(s);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second.GetStats().damaged, 1);
    EXPECT_EQ(s->w, px.width);
    ExpectFlagColours(s.get());
    EXPECT_EQ(second.TakeWarnings().size(), 1u);

    RasterCache third(dir.path);
    third.GetOrMake(FlagSvg(), px, make(px, &calls));
    // The count is not reset after the second cache, so 1 means that the third made nothing.
    EXPECT_EQ(calls, 1) << "the remade entry is good again";
    EXPECT_EQ(third.GetStats().diskHits, 1);
  }
}

// The budget of 800 bytes holds two pictures, and there is no disk folder to fall back on, so a
// dropped picture has to be made again.
TEST(RasterCache, MemoryKeepsTheMostRecentlyUsedWithinItsBudget) {
  const PixelSize px{10, 10};  // 400 bytes each
  RasterCache cache({}, 800);
  int calls = 0;
  // The content is just a key here; the flag is drawn whatever the key says, so "a" need not be a
  // valid SVG.
  auto get = [&](const std::string& content) {
    cache.GetOrMake(content, px, [&] {
      ++calls;
      return RasteriseSvg(FlagSvg(), px);
    });
  };
  get("a");
  get("b");
  get("a");  // a is now the most recent
  get("c");  // over budget: b goes
  // Made so far: a, b and c. The second request for a was served from memory.
  EXPECT_EQ(calls, 3);
  get("a");
  // Still 3: a survived because it was used after b.
  EXPECT_EQ(calls, 3);
  get("b");
  // b was the one dropped, so it is made a second time.
  EXPECT_EQ(calls, 4);
  EXPECT_LE(cache.MemoryBytes(), 800u);
  // The second and third requests for a.
  EXPECT_EQ(cache.GetStats().memoryHits, 2);
}

namespace {
// The names of the files in a folder, sorted.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  // Folder listings come in no fixed order, and the callers compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

// The disk keeps to its budget: past it the least recently used entries go first, a read
// counting as a use, and a picture larger than the whole budget is not written at all.
TEST(RasterCache, TheDiskKeepsToItsBudgetDroppingTheLeastRecentlyUsed) {
  const PixelSize px{10, 10};
  // 16 + 400 + 32 = 448 bytes, so three entries fill a budget of 1344 exactly.
  const std::uint64_t entry = 16 + 10 * 10 * 4 + 32;  // header, pixels, trailer
  int made = 0;
  auto make = [&] {
    ++made;
    return RasteriseSvg(FlagSvg(), px);
  };
  TempDir dir;
  {
    // The second argument is the memory budget: with 0 there the test is about the disk alone.
    RasterCache first(dir.path, 0, 3 * entry);
    for (const char* c : {"a", "b", "c"}) first.GetOrMake(c, px, make);
    EXPECT_EQ(first.DiskBytes(), 3 * entry);
    EXPECT_EQ(first.GetStats().removed, 0);
  }
  // Last used three, two and one hours ago, in that order.
  RasterCache probe(dir.path);
  // Times are set by hand because files written in quick succession may carry the same one, which
  // would leave the order of use open.
  const auto now = fs::file_time_type::clock::now();
  int hoursAgo = 3;
  for (const char* c : {"a", "b", "c"})
    fs::last_write_time(probe.FileFor(c, px), now - std::chrono::hours(hoursAgo--));

  made = 0;
  RasterCache second(dir.path, 0, 3 * entry);
  // The entry of a has the oldest time; if this read did not renew it, a would go below instead of
  // b.
  second.GetOrMake("a", px, make);  // read back: now the most recently used
  second.GetOrMake("d", px, make);  // one too many: b, the least recently used, goes
  // Just d: a came from the disk.
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(fs::exists(probe.FileFor("a", px)));
  EXPECT_FALSE(fs::exists(probe.FileFor("b", px)));
  EXPECT_TRUE(fs::exists(probe.FileFor("c", px)));
  EXPECT_TRUE(fs::exists(probe.FileFor("d", px)));
  // Four entries would be 1792 bytes; dropping one brings the folder back to the full budget.
  EXPECT_EQ(second.DiskBytes(), 3 * entry);
  EXPECT_EQ(second.GetStats().removed, 1);

  TempDir tiny;
  // One byte short of a single entry: the picture is still returned, but nothing is stored.
  RasterCache small(tiny.path, 0, entry - 1);
  ASSERT_TRUE(small.GetOrMake("e", px, make));
  EXPECT_TRUE(FileNames(tiny.path).empty());
  EXPECT_EQ(small.GetStats().diskWrites, 0);
}

// A save that found the disk full gets it back: every entry and every temporary file of an
// unfinished write goes, what else the folder holds stays, and nothing more is written.
TEST(RasterCache, ReleasingTheDiskEmptiesItAndWritesNoMore) {
  const PixelSize px{10, 10};
  auto make = [&] { return RasteriseSvg(FlagSvg(), px); };
  TempDir dir;
  RasterCache cache(dir.path, 0);
  cache.GetOrMake("a", px, make);
  cache.GetOrMake("b", px, make);
  // Named like an entry with a suffix of its own, the way an unfinished write leaves it, and 13
  // bytes long.
  WriteBytes(cache.FileFor("a", px).string() + ".5eed-0.tmp", "half an entry");
  WriteBytes(dir.path / "notes.txt", "not the cache's");
  const std::uint64_t before = cache.DiskBytes();
  // 2 * 448 + 13 = 909 bytes. The temporary file counts although it appeared after the cache was
  // opened; notes.txt does not.
  EXPECT_EQ(before, 2 * (16 + 10 * 10 * 4 + 32) + 13);

  // Returns the number of bytes it freed.
  EXPECT_EQ(cache.ReleaseDisk(), before);
  EXPECT_EQ(FileNames(dir.path), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(cache.DiskBytes(), 0u);
  ASSERT_TRUE(cache.GetOrMake("c", px, make));
  EXPECT_EQ(FileNames(dir.path), std::vector<std::string>{"notes.txt"});
  // Those of a and b; c was made and returned but not stored.
  EXPECT_EQ(cache.GetStats().diskWrites, 2);
  // The two entries and the temporary file.
  EXPECT_EQ(cache.GetStats().removed, 3);
}

// --- Atlases ---------------------------------------------------------------------------------

TEST(Atlas, GetsSpritesByNameAndNullForAMissingName) {
  EngineFixture f;
  AssetStore store(FixtureDir());
  RegisterImageLoaders(store, Settings(2));
  auto atlas = LoadOrFail<SpriteAtlas>(f, store, "Icons.atlas.json");
  ASSERT_TRUE(atlas);
  // In the manifest's order, not sorted.
  EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"Flag", "BigFlag", "Checker"}));
  EXPECT_EQ(atlas->GetSprite("Nope"), nullptr);
  EXPECT_EQ(atlas->GetSprite(""), nullptr);

  SpritePtr flag = atlas->GetSprite("Flag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->name, "Flag");
  // The atlas gives this entry a pivot of its own, where a plain sprite has its centre.
  EXPECT_EQ(flag->pivot, (Vec2{0.5f, 0.f}));
  EXPECT_EQ(flag->rect, (PixelRect{0, 0, 80, 40}));

  // Its own world size: rasterised larger to stay sharp, not stretched.
  SpritePtr big = atlas->GetSprite("BigFlag");
  ASSERT_TRUE(big);
  // Three times the plain flag's 80x40 at the same 200 pixels per unit, so 1.2 world units wide
  // instead of 0.4.
  EXPECT_EQ(big->rect, (PixelRect{0, 0, 240, 120}));
  EXPECT_FLOAT_EQ(big->pixelsPerUnit, 200);
  EXPECT_EQ(big->pivot, (Vec2{0.5f, 0.5f}));

  SpritePtr checker = atlas->GetSprite("Checker");
  ASSERT_TRUE(checker);
  EXPECT_EQ(checker->rect, (PixelRect{0, 0, 4, 2}));
  // A PNG has fixed pixels, so a world size can just change how many go to a unit: 4 pixels over 1
  // unit here, instead of the usual hundred per unit.
  EXPECT_FLOAT_EQ(checker->WorldSize().x, 1.f);
  EXPECT_FLOAT_EQ(checker->WorldSize().y, 0.5f);
}

// Loading goes on past the first bad entry, so one error names both 'Ghost' and 'Smudge' with the
// missing file, and does not blame 'Flag'.
TEST(Atlas, FailedEntriesFailTheAtlasNamingThem) {
  EngineFixture f;
  AssetStore store(FixtureDir());
  RegisterImageLoaders(store, {});
  auto t = store.Load<SpriteAtlas>("BadEntries.atlas.json");
  RunUntilDone(f, t);
  ASSERT_TRUE(t.IsFaulted());
  const std::string m = FailureOf(t);
  EXPECT_NE(m.find("BadEntries.atlas.json"), std::string::npos) << m;
  EXPECT_NE(m.find("'Ghost'"), std::string::npos) << m;
  EXPECT_NE(m.find("Missing.svg"), std::string::npos) << m;
  EXPECT_NE(m.find("'Smudge'"), std::string::npos) << m;
  EXPECT_EQ(m.find("'Flag'"), std::string::npos) << m;
}

TEST(Atlas, ManifestMistakesNameTheEntryAndMember) {
  struct Case {
    const char* json;
    std::vector<const char*> fragments;
  };
  // The fragments follow the form of the message: the atlas's address, a path to the member and
  // the reason. Indexes in the path start at 0, so /sprites/1/name is the second entry's name.
  // Misspelt members are refused instead of ignored, and files may not lead out of the atlas's
  // root, whether by ".." or by a leading slash.
  const Case cases[] = {
      {"[]", {"UI/Icons.atlas.json: expected an object"}},
      {"{}", {"/sprites: missing"}},
      {R"({"sprites": [], "extra": 1})", {"/extra: unknown field"}},
      {R"({"sprites": [{"file": "a.svg"}]})", {"/sprites/0/name: missing"}},
      {R"({"sprites": [{"name": "A"}]})", {"/sprites/0/file: missing"}},
      {R"({"sprites": [{"name": "A", "file": "a.svg"}, {"name": "A", "file": "b.svg"}]})",
       {"/sprites/1/name: 'A' appears twice"}},
      {R"({"sprites": [{"name": "A", "file": "a.svg", "pivot": [0.5, 1.5]}]})",
       {"/sprites/0/pivot: expected [x, y] with numbers from 0 to 1"}},
      {R"({"sprites": [{"name": "A", "file": "a.svg", "pivot": [0.5]}]})",
       {"/sprites/0/pivot: expected [x, y]"}},
      {R"({"sprites": [{"name": "A", "file": "a.svg", "pviot": [0, 0]}]})",
       {"/sprites/0/pviot: unknown field"}},
      {R"({"sprites": [{"name": "A", "file": "../a.svg"}]})",
       {"/sprites/0/file: '../a.svg' must be a path inside"}},
      {R"({"sprites": [{"name": "A", "file": "/a.svg"}]})",
       {"/sprites/0/file: '/a.svg'", "inside"}},
      {R"({"sprites": [{"name": "A", "file": "a.svg", "worldSize": [0, 0]}]})",
       {"/sprites/0/worldSize: needs at least one side above 0"}},
      {R"({"sprites": [{"name": "A", "file": "a.svg", "worldSize": [-1, 2]}]})",
       {"/sprites/0/worldSize: expected [x, y] with numbers from 0 to 10000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Caught by hand instead of with EXPECT_THROW, because the message is examined; an exception
    // of another type is not caught and fails the test.
    try {
      ParseAtlasManifest(nlohmann::ordered_json::parse(c.json), "UI/Icons.atlas.json");
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("UI/Icons.atlas.json"), std::string::npos) << m;
      for (const char* fragment : c.fragments) EXPECT_NE(m.find(fragment), std::string::npos) << m;
    }
  }
}

TEST(Atlas, FilesAreRelativeToTheAtlasFolder) {
  // One world side of 0 is accepted as long as the other is above it; just [0, 0] is refused.
  const auto manifest = nlohmann::ordered_json::parse(
      R"({"sprites": [{"name": "A", "file": "Art/a.svg", "pivot": [0, 1], "worldSize": [2, 0]}]})");
  auto nested = ParseAtlasManifest(manifest, "UI/Icons.atlas.json");
  ASSERT_EQ(nested.size(), 1u);
  // The atlas's folder is put in front of the file; an atlas at the top has none to add, so its
  // path stays as written.
  EXPECT_EQ(nested[0].file, "UI/Art/a.svg");
  EXPECT_EQ(nested[0].pivot, (Vec2{0, 1}));
  EXPECT_EQ(nested[0].worldSize, (Vec2{2, 0}));
  EXPECT_EQ(ParseAtlasManifest(manifest, "Top.atlas.json")[0].file, "Art/a.svg");
}

// The flag is twice as wide as high, so a square world size would distort it. This shows when the
// atlas is loaded, since the manifest alone does not tell the picture's shape.
TEST(Atlas, AWorldSizeOfAnotherShapeIsRefused) {
  TempDir dir;
  fs::copy_file(FixtureDir() / "Flag.svg", dir.path / "Flag.svg");
  WriteBytes(dir.path / "Square.atlas.json",
             R"({"sprites": [{"name": "Square", "file": "Flag.svg", "worldSize": [1, 1]}]})");
  EngineFixture f;
  AssetStore store(dir.path);
  RegisterImageLoaders(store, {});
  auto t = store.Load<SpriteAtlas>("Square.atlas.json");
  RunUntilDone(f, t);
  ASSERT_TRUE(t.IsFaulted());
  EXPECT_NE(FailureOf(t).find("proportions"), std::string::npos) << FailureOf(t);
  EXPECT_NE(FailureOf(t).find("'Square'"), std::string::npos) << FailureOf(t);
}

// --- With a real renderer --------------------------------------------------------------------

namespace {

// SDL's dummy video driver with a hidden window and the software renderer.
class ImageTexture : public ::testing::Test {
 protected:
  // The hint comes before the init, which is when SDL picks its video driver. A failed assertion
  // here skips the test's body but still runs TearDown.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("images", 0, 0, 256, 128, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<SdlRenderer>(window_, /*software=*/true);
    ASSERT_TRUE(renderer_->Ok()) << renderer_->Error();
  }
  // In reverse order of making: the renderer draws into the window, and both need the video
  // subsystem. The window may be null if SetUp stopped early.
  void TearDown() override {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Draws the texture 1:1 at (x, y) over black and reads the frame back.
  Rgba DrawnPixel(const Texture& t, int x, int y, int px, int py) {
    SDL_Renderer* r = renderer_->Raw();
    // An opaque black ground, so clear pixels of the texture read back as (0, 0, 0, 255).
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect dst{x, y, t.Width(), t.Height()};
    SDL_RenderCopy(r, t.Raw(), nullptr, &dst);
    Uint8 p[4];
    SDL_Rect one{px, py, 1, 1};
    // Reads a single pixel, so the row length is its four bytes.
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, p, 4);
    return {p[0], p[1], p[2], p[3]};
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

// The flag covers 80x40 pixels from (10,10), so screen (30,30) is its pixel (20,20) in the red
// half, (80,40) is (70,30) in the blue and (80,15) is (70,5) in the clear part. The checker starts
// at (100,50): (101,50) is its green pixel (1,0) and (103,51) its grey one (3,1).
TEST_F(ImageTexture, TexturesShowThePictures) {
  EngineFixture f;
  AssetStore store(FixtureDir());
  // The fixture owns the renderer until TearDown, so it outlives the store and the sprites, which
  // are local to the test.
  RegisterImageLoaders(store, Settings(2, renderer_.get()));
  SpritePtr flag = LoadOrFail<Sprite>(f, store, "Flag.svg");
  SpritePtr checker = LoadOrFail<Sprite>(f, store, "Checker.png");
  ASSERT_TRUE(flag && checker);
  ASSERT_TRUE(flag->texture && checker->texture);
  EXPECT_EQ(flag->texture->Width(), 80);
  EXPECT_EQ(flag->texture->Height(), 40);

  EXPECT_EQ(DrawnPixel(*flag->texture, 10, 10, 30, 30), kRed);
  EXPECT_EQ(DrawnPixel(*flag->texture, 10, 10, 80, 40), kBlue);
  EXPECT_EQ(DrawnPixel(*flag->texture, 10, 10, 80, 15), (Rgba{0, 0, 0, 255}))
      << "clear shows black";
  EXPECT_EQ(DrawnPixel(*checker->texture, 100, 50, 101, 50), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(DrawnPixel(*checker->texture, 100, 50, 103, 51), (Rgba{128, 128, 128, 255}));
}

TEST_F(ImageTexture, AtlasEntriesShareThePlainSpritesTexture) {
  EngineFixture f;
  AssetStore store(FixtureDir());
  RegisterImageLoaders(store, Settings(2, renderer_.get()));
  auto atlas = LoadOrFail<SpriteAtlas>(f, store, "Icons.atlas.json");
  SpritePtr plain = LoadOrFail<Sprite>(f, store, "Flag.svg");
  ASSERT_TRUE(atlas && plain);
  ASSERT_TRUE(plain->texture);
  // The same texture object, not just equal pixels, although the two sprites differ in name and
  // pivot.
  EXPECT_EQ(atlas->GetSprite("Flag")->texture, plain->texture);
  SpritePtr big = atlas->GetSprite("BigFlag");
  ASSERT_TRUE(big->texture);
  // Another size means other pixels, so the larger flag needs a texture of its own.
  EXPECT_NE(big->texture, plain->texture);
  EXPECT_EQ(big->texture->Width(), 240);
}
