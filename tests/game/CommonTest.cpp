/*
 * Checks the static helpers of Common, from short money text and hex colours to rounded random
 * draws, clamping, collider corners and one-shot timers. Pure helpers run over tables of cases,
 * with SCOPED_TRACE naming the row that failed. Tests that draw numbers, read the clock or wait
 * for a timer build an EngineFixture first, because those helpers reach the engine without being
 * handed it. Such tests then move time themselves, by advancing the clock or by running frames of
 * a fixed length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "game/core/Common.h"
#include "support/EngineFixture.h"

using engine::Vec2;
using engine::Vec3;
using game::BigFloat;
using game::Common;
using testing_support::EngineFixture;

namespace {

// Multiplies up inside BigFloat, so an exponent like 252 never has to fit a built-in integer or a
// float. An exponent of zero or less gives 1.
BigFloat PowerOfTen(int e) {
  BigFloat p = 1;
  for (int i = 0; i < e; ++i) p *= 10;
  return p;
}

}  // namespace

// Four digits are kept and the rest is cut, not rounded: 999999 shows 999.9K, never 1000K. Whole
// amounts of up to four digits stay plain, so the first suffix comes at 10000 and not at 1000. The
// minus sign does not count as a digit.
TEST(CommonBigNumberString, ShowsAmountsShort) {
  struct Case {
    BigFloat amount;
    const char* shown;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1000"},
      {9999, "9999"},
      {10000, "10.00K"},
      {12345, "12.34K"},
      {100000, "100.0K"},
      {999999, "999.9K"},
      {1234567, "1.234M"},
      {123456789, "123.4M"},
      {1234567890, "1.234B"},
      {PowerOfTen(12), "1.000T"},
      {PowerOfTen(15), "1.000Q"},
      {BigFloat::Parse("123456789012345678"), "123.4Q"},
      {BigFloat::Parse("999999999999999999"), "999.9Q"},
      {PowerOfTen(18), "1.000aa"},
      {BigFloat::Parse("98765432109876543210"), "98.76aa"},
      {PowerOfTen(21), "1.000bb"},
      {PowerOfTen(252), "1.000aaa"},
      // amounts are whole: a fraction is cut
      {BigFloat::Parse("12345.99"), "12.34K"},
      {BigFloat::Parse("-12345"), "-12.34K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount.ToString());
    EXPECT_EQ(Common::BigNumberString(c.amount), c.shown);
  }
}

// The number of digits before the point is (length - 1) % 3 + 1: two for length 5, three for 6,
// one for 7, two again for 8. Texts of up to four digits, the empty one included, come back
// unchanged.
TEST(CommonBigNumberString, FixPlacesThePointByLength) {
  struct Case {
    const char* digits;
    const char* fix;
  } cases[] = {
      {"", ""},
      {"7", "7"},
      {"1234", "1234"},
      {"12345", "12.34"},
      {"123456", "123.4"},
      {"1234567", "1.234"},
      {"98765432", "98.76"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(Common::BigNumberFix(c.digits), c.fix);
  }
}

// Only the length decides, so a run of nines serves for each row. K covers just lengths 5 and 6,
// because four digits still show plain; the later suffixes cover three lengths each.
TEST(CommonBigNumberString, UnitSuffixByLength) {
  struct Case {
    std::size_t length;
    const char* suffix;
  } cases[] = {
      {1, ""},   {4, ""},   {5, "K"},  {6, "K"},  {7, "M"},   {9, "M"},   {10, "B"},  {12, "B"},
      {13, "T"}, {15, "T"}, {16, "Q"}, {18, "Q"}, {19, "aa"}, {21, "aa"}, {22, "bb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(Common::BigNumberDigit(std::string(c.length, '9')), c.suffix);
  }
}

// Codes come in blocks of 26, and capitals fill in from the left. Two letters have three blocks (0
// to 77), three letters four (78 to 181), four letters five (182 to 311). So 130 = 78 + 2 x 26
// opens the block with two capitals, AAa.
TEST(CommonBigNumberString, LetterCodesAcrossTheirBlocks) {
  struct Case {
    // Counted from zero at length 19. 10^252 has 253 digits = 3 x 78 + 19, so n is 78 and the
    // amount shows as aaa.
    std::size_t n;
    const char* code;
  } cases[] = {
      {0, "aa"},    {1, "bb"},     {25, "zz"},    {26, "Aa"},    {51, "Zz"},     {52, "AA"},
      {77, "ZZ"},   {78, "aaa"},   {103, "zzz"},  {104, "Aaa"},  {130, "AAa"},   {156, "AAA"},
      {181, "ZZZ"}, {182, "aaaa"}, {208, "Aaaa"}, {311, "ZZZZ"}, {312, "aaaaa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // code n covers the three lengths 3n + 19 to 3n + 21
    for (std::size_t length = 3 * c.n + 19; length <= 3 * c.n + 21; ++length)
      EXPECT_EQ(Common::BigNumberDigit(std::string(length, '1')), c.code) << length;
  }
}

// Hours appear from 3600 seconds on, unpadded and never turned into days: 90061 = 25 x 3600 + 60 +
// 1. A negative count shows as zero.
TEST(CommonTimeString, CountdownText) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},        {59, "00:59"},       {60, "01:00"},     {309, "05:09"},
      {600, "10:00"},      {3599, "59:59"},     {3600, "1:00:00"}, {3909, "1:05:09"},
      {36000, "10:00:00"}, {90061, "25:01:01"}, {-5, "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(Common::TimeString(c.seconds), c.text);
  }
}

// Each pair of digits, in either case, is a byte divided by 255, so 77 gives 119 / 255. Without an
// alpha pair the colour is opaque.
TEST(CommonHexToColor, ReadsSixOrEightDigits) {
  struct Case {
    const char* hex;
    float r, g, b, a;
  } cases[] = {
      {"ff7777", 1, 119 / 255.f, 119 / 255.f, 1},
      {"ff777780", 1, 119 / 255.f, 119 / 255.f, 128 / 255.f},
      {"00FF0a00", 0, 1, 10 / 255.f, 0},
      // only exactly eight characters carry alpha
      {"123456f", 0x12 / 255.f, 0x34 / 255.f, 0x56 / 255.f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    game::ColorF color = Common::HexToColor(c.hex);
    EXPECT_FLOAT_EQ(color.r, c.r);
    EXPECT_FLOAT_EQ(color.g, c.g);
    EXPECT_FLOAT_EQ(color.b, c.b);
    EXPECT_FLOAT_EQ(color.a, c.a);
  }
  // The way back to bytes must land on the same values: 119 / 255 has to return as 0x77, not one
  // lower.
  EXPECT_EQ(Common::HexToColor("ff777780").ToColor(), engine::Color::Hex(0xff7777, 0x80));
}

// The message must hold the text in double quotes, so even the empty text leaves something to
// search for.
TEST(CommonHexToColor, BadTextFailsNamingIt) {
  for (const char* bad : {"", "fff", "ff777", "gg7777", "#ff7777", "ff 777", "ff7777zz"}) {
    SCOPED_TRACE(bad);
    try {
      Common::HexToColor(bad);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining texts are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + std::string(bad) + "\""), std::string::npos)
          << e.what();
    }
  }
}

// 0.125 is exact in binary, so 0.13 proves a half goes away from zero; rounding to even would give
// 0.12. 1.005f lies just under 1.005, but times 100 in single precision it becomes 100.5 and
// counts as a half too.
TEST(CommonGetRandom, RoundsHalvesAwayFromZero) {
  struct Case {
    float min, max;
    int digits;
    float drawn, expected;
  } cases[] = {
      {0, 1, 2, 0.125f, 0.13f}, {-1, 0, 2, -0.125f, -0.13f}, {0, 1, 2, 0.124f, 0.12f},
      {0, 2, 2, 1.005f, 1.01f}, {0, 1, 2, 0.5f, 0.5f},       {0, 10, 0, 2.5f, 3.f},
      {-10, 0, 0, -2.5f, -3.f}, {0, 10, 1, 2.44f, 2.4f},     {0, 1, 2, 1.0f, 1.f},
  };
  EngineFixture f;
  auto scripted = std::make_unique<engine::ScriptedRandom>();
  // Queue every draw before the move below, which leaves scripted empty. The draws are handed out
  // in table order, so both loops must walk the same rows in the same order.
  for (const Case& c : cases) scripted->QueueFloat(c.drawn);
  f.engine->SetRandom(std::move(scripted));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    EXPECT_EQ(Common::GetRandom(c.min, c.max, c.digits), c.expected);
  }
}

// The bounds have at most two places themselves, so rounding cannot carry a draw past them. A
// minimum of 1.504 could be undercut by 1.50.
TEST(CommonGetRandom, SeededDrawsStayInRangeWithTwoPlaces) {
  EngineFixture f;
  for (int i = 0; i < 200; ++i) {
    float v = Common::GetRandom(1.5f, 2.5f, 2);
    EXPECT_GE(v, 1.5f);
    EXPECT_LE(v, 2.5f);
    EXPECT_NEAR(v * 100, std::round(v * 100), 1e-3) << v;
  }
}

// The order shows when min is above max: 5 with 10 and 3 is raised to 10, then lowered to 3.
// Lowering first would end at 10.
TEST(CommonCheckValid, RaisesToMinThenLowersToMax) {
  struct Case {
    int num, min, max, expected;
  } cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 10, 3, 3}, {0, 10, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    EXPECT_EQ(Common::CheckValid_Int(c.num, c.min, c.max), c.expected);
    EXPECT_EQ(Common::CheckValid_Float(float(c.num), float(c.min), float(c.max)),
              float(c.expected));
  }
  EXPECT_EQ(Common::CheckValid_Float(0.25f, 0.f, 1.f), 0.25f);
}

// The rule is (flags & value) == value, not merely nonzero: 5 and 3 share bit 1, but 5 lacks bit
// 2, so the answer is false. A value of 0 asks for no bits and is true for whatever flags.
TEST(CommonIsFlagTrue, EveryBitOfTheValueMustBeSet) {
  struct Case {
    int flags, value;
    bool expected;
  } cases[] = {
      {0, 0, true}, {5, 0, true},  {-1, 0, true}, {5, 1, true},  {5, 4, true},
      {5, 5, true}, {5, 2, false}, {5, 3, false}, {0, 1, false}, {-1, 64, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " & " << c.value);
    EXPECT_EQ(Common::IsFlagTrue(c.flags, c.value), c.expected);
  }
}

TEST(CommonGeometry, DistanceIgnoresDepth) {
  EXPECT_FLOAT_EQ(Common::Distance({0, 0, 0}, {3, 4, 100}), 5.f);
  EXPECT_FLOAT_EQ(Common::Distance({-1, 2, 0}, {-1, 2, -7}), 0.f);
}

// The Vec2 is half the size: x runs from 1 - 0.5 to 1 + 0.5, and depth is passed through.
TEST(CommonGeometry, ColliderPointsFromCenterAndFromACollider) {
  game::ColliderPoint p = Common::MathColliderPoint(Vec3(1, 2, 3), Vec2(0.5f, 0.25f));
  EXPECT_EQ(p.LeftUp, Vec3(0.5f, 2.25f, 3));
  EXPECT_EQ(p.RightDown, Vec3(1.5f, 1.75f, 3));

  EngineFixture f;
  engine::Node& node = f.NewNode("box");
  node.SetLocalPosition({2, 3, -1});
  node.SetLocalScale({2, 2, 1});
  // Scale applies to both size and offset: the centre is 2 + 0.5 x 2 = 3 across and 3 up, the half
  // size 1 by 2, which gives the corners (2, 5) and (4, 1).
  auto& box = node.AddComponent<engine::BoxCollider2D>(Vec2{1, 2}, Vec2{0.5f, 0});
  game::ColliderPoint c = Common::MathColliderPoint(box);
  EXPECT_TRUE(engine::NearlyEqual(c.LeftUp, {2, 5, -1})) << c.LeftUp.x << "," << c.LeftUp.y;
  EXPECT_TRUE(engine::NearlyEqual(c.RightDown, {4, 1, -1}))
      << c.RightDown.x << "," << c.RightDown.y;
}

TEST(CommonNow, ReadsTheEngineClock) {
  EngineFixture f;
  engine::DateTime start = f.clock->Now();
  EXPECT_EQ(Common::Now(), start);
  f.clock->AdvanceSeconds(90);
  EXPECT_EQ(Common::Now() - start, engine::SecondsToMicros(90));
}

// Three frames of 250,000 microseconds reach 0.75 s; the fourth reaches exactly 1 s, which is
// already enough to fire. The 5 s after that would expose a repeat.
TEST(CommonTimer, FiresOnceAfterItsTime) {
  EngineFixture f;
  int fired = 0;
  engine::Handle h = Common::Timer(1.f, [&] { ++fired; });
  f.Frames(3, 250'000);
  EXPECT_EQ(fired, 0);
  f.Frames(1, 250'000);
  EXPECT_EQ(fired, 1);
  f.Frames(20, 250'000);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(h.IsActive());
}

// Disposed at 0.25 s, halfway to its time, and then run far past it.
TEST(CommonTimer, DisposedTimerNeverFires) {
  EngineFixture f;
  int fired = 0;
  engine::Handle h = Common::Timer(0.5f, [&] { ++fired; });
  f.Frames(1, 250'000);
  h.Dispose();
  f.Frames(20, 250'000);
  EXPECT_EQ(fired, 0);
}
