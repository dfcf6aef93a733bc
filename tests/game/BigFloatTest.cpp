/*
 * Checks the exact number type behind the game's amounts: its text form, rounding, conversion from
 * floating point, arithmetic and comparison. Expected values come by two routes, from text through
 * Parse and from whole numbers through the two helpers below, so a fault in the parser can't hide
 * behind itself. Most tests walk a table of cases and name the current case with SCOPED_TRACE. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "game/core/BigFloat.h"

using game::BigFloat;
using game::BigFloatParseError;

namespace {

// Gives the expected value as a quotient of whole numbers, without touching the text parser. The
// denominator must not be zero, since division by zero throws.
BigFloat Ratio(std::int64_t num, std::int64_t den) {
  return BigFloat(num) / BigFloat(den);
}

// Multiplies up from 1, so e = 0 gives 1 and e = 40 gives a value that no 64-bit literal could
// hold.
BigFloat PowerOfTen(int e) {
  BigFloat p = 1;
  for (int i = 0; i < e; ++i) p *= 10;
  return p;
}

}  // namespace

// Amounts mix with integer literals but never with binary floating point.
static_assert(std::is_convertible_v<int, BigFloat>);
// is_constructible also covers explicit construction, so even BigFloat(0.5) must fail to compile.
// FromDouble and FromFloat are the named ways in.
static_assert(!std::is_constructible_v<BigFloat, double>);
static_assert(!std::is_constructible_v<BigFloat, float>);
// A std::vector moves its elements when it grows only if the move can't throw; otherwise it copies
// them where it can.
static_assert(std::is_nothrow_move_constructible_v<BigFloat>);
static_assert(std::is_nothrow_move_assignable_v<BigFloat>);

TEST(BigFloatText, ReadsAndWritesTheMoneyTextForm) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"0", "0"},
      {"-0", "0"},
      {"2000", "2000"},
      {"007", "7"},
      {"-17", "-17"},
      {"+3", "3"},
      {" \t42 ", "42"},
      {"12.5", "12.5"},
      {"2.50", "2.5"},
      {"-12.000", "-12"},
      {"-0.5", "-0.5"},
      {"-0.05", "-0.05"},
      {"0.25", "0.25"},
      {".5", "0.5"},
      {"1234.50", "1234.5"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"-98765432109876543210.0123456789", "-98765432109876543210.0123456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    BigFloat v = BigFloat::Parse(c.in);
    EXPECT_EQ(v.ToString(), c.out);
    // The written form must read back to the same value, even where it differs from the input, as
    // with "007" and "7".
    EXPECT_EQ(BigFloat::Parse(v.ToString()), v);
  }
}

TEST(BigFloatText, ReadsTheExactValue) {
  EXPECT_EQ(BigFloat::Parse("12.5"), Ratio(25, 2));
  EXPECT_EQ(BigFloat::Parse("-0.5"), Ratio(-1, 2));
  EXPECT_EQ(BigFloat::Parse("1" + std::string(30, '0')), PowerOfTen(30));
}

// Digits stop early when the fraction ends: 1/8 gives three. The smallest power of ten that still
// shows is 10^-100, whose 1 is the hundredth digit; 10^-101 is written as "0", and its negative
// loses the minus sign too.
TEST(BigFloatText, WritesFractionsCutAfterAHundredDigits) {
  struct Case {
    BigFloat value;
    std::string text;
  } cases[] = {
      {Ratio(1, 3), "0." + std::string(100, '3')},
      {Ratio(-1, 3), "-0." + std::string(100, '3')},
      // cut, not rounded: the hundredth digit stays 6
      {Ratio(2, 3), "0." + std::string(100, '6')},
      {Ratio(-7, 4), "-1.75"},
      {Ratio(1, 8), "0.125"},
      // below the last written digit nothing of the fraction is left
      {BigFloat(1) / PowerOfTen(101), "0"},
      {BigFloat(-1) / PowerOfTen(101), "0"},
      {BigFloat(1) / PowerOfTen(100), "0." + std::string(99, '0') + "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.ToString(), c.text);
  }
}

TEST(BigFloatText, RejectsOtherTextNamingIt) {
  // A comma is no separator the game writes: "1,5" could mean 15 as well as 1.5.
  const char* bad[] = {"",    " ",     "1.2.3", "abc", "1e5", "-",   "+",   "--1",
                       "1-",  "0x10",  ".",     "1 2", "- 1", "12a", "1/2", "\xe2\x82\xac",
                       "1,5", "1,000", ","};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // The same text goes through both entry points: TryParse answers with an empty optional, Parse
    // with an exception.
    EXPECT_FALSE(BigFloat::TryParse(text).has_value());
    try {
      BigFloat::Parse(text);
      // Reached only when Parse returns normally.
      ADD_FAILURE() << "accepted";
    } catch (const BigFloatParseError& e) {
      // The quotes are part of the search, so the message must show where the rejected text begins
      // and ends, which matters for a lone space.
      EXPECT_NE(std::string(e.what()).find("\"" + std::string(text) + "\""), std::string::npos)
          << e.what();
      EXPECT_EQ(e.Text(), text);
    }
  }
}

// Round matches floor(x + 1/2): -2.5 becomes floor(-2) = -2, while -1.51 becomes floor(-1.01) =
// -2. Halves therefore go towards the larger number, not away from zero.
TEST(BigFloatRounding, HalvesGoUpFloorAndCeilingFollowTheLine) {
  struct Case {
    const char* value;
    int round, floor, ceiling;
  } cases[] = {
      {"2.5", 3, 2, 3},  {"-2.5", -2, -3, -2},  {"0.5", 1, 0, 1},  {"-0.5", 0, -1, 0},
      {"1.49", 1, 1, 2}, {"-1.49", -1, -2, -1}, {"1.51", 2, 1, 2}, {"-1.51", -2, -2, -1},
      {"7", 7, 7, 7},    {"-7", -7, -7, -7},    {"0", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    BigFloat v = BigFloat::Parse(c.value);
    EXPECT_EQ(v.Round(), BigFloat(c.round));
    EXPECT_EQ(v.Floor(), BigFloat(c.floor));
    EXPECT_EQ(v.Ceiling(), BigFloat(c.ceiling));
    EXPECT_TRUE(v.Round().IsWhole());
  }
  // beyond 64 bits
  BigFloat huge = PowerOfTen(40) + Ratio(1, 2);
  // The half has to survive next to 41 digits; a double would already have lost it.
  EXPECT_EQ(huge.Round(), PowerOfTen(40) + 1);
  EXPECT_EQ(huge.Floor(), PowerOfTen(40));
}

// The double nearest to 0.1 is not exactly one tenth. The conversion takes the shortest decimal
// that stands for the double, so the result equals 1/10 and not the long binary value.
TEST(BigFloatFromFloatingPoint, TakesTheShortestDecimalExactly) {
  EXPECT_EQ(BigFloat::FromDouble(0.1).ToString(), "0.1");
  EXPECT_EQ(BigFloat::FromDouble(0.1), Ratio(1, 10));
  EXPECT_EQ(BigFloat::FromFloat(0.1f), Ratio(1, 10));
  EXPECT_EQ(BigFloat::FromDouble(-2.5), Ratio(-5, 2));
  EXPECT_EQ(BigFloat::FromDouble(1e20), PowerOfTen(20));
  EXPECT_EQ(BigFloat::FromDouble(-0.0), BigFloat(0));
  EXPECT_EQ(BigFloat::FromFloat(1.005f).ToString(), "1.005");
  // Compared as a value because ToString would cut this number, far below 10^-100, down to "0".
  EXPECT_GT(BigFloat::FromDouble(std::numeric_limits<double>::denorm_min()), BigFloat(0));
  EXPECT_EQ(BigFloat::FromDouble(std::numeric_limits<double>::max()).ToDouble(),
            std::numeric_limits<double>::max());

  // NaN and the infinities have no decimal value, so they must throw.
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    EXPECT_THROW(BigFloat::FromDouble(bad), std::domain_error);
  EXPECT_THROW(BigFloat::FromFloat(std::numeric_limits<float>::infinity()), std::domain_error);
}

TEST(BigFloatArithmetic, IsExact) {
  EXPECT_EQ(BigFloat::Parse("0.1") + BigFloat::Parse("0.2"), BigFloat::Parse("0.3"));
  EXPECT_EQ(BigFloat::Parse("12.5") * 3, BigFloat::Parse("37.5"));
  EXPECT_EQ(BigFloat(5) - BigFloat::Parse("7.25"), BigFloat::Parse("-2.25"));
  // Comes back to 1 only if the quotient is kept as an exact fraction; a decimal cut at some digit
  // would give 0.999...
  EXPECT_EQ(BigFloat(1) / 3 * 3, BigFloat(1));
  EXPECT_EQ(-BigFloat::Parse("4.5"), BigFloat::Parse("-4.5"));
  EXPECT_EQ((PowerOfTen(30) + 1).ToString(), "1" + std::string(29, '0') + "1");
  EXPECT_EQ(BigFloat::Parse("12.5").ToDouble(), 12.5);

  // The magnitude 2^63 doesn't fit a signed 64-bit integer, so the sign can't be split off by
  // plain negation.
  EXPECT_EQ(BigFloat(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
  // Passing this through a signed 64-bit integer would turn it into -1.
  EXPECT_EQ(BigFloat(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");

  EXPECT_TRUE(BigFloat(4).IsWhole());
  EXPECT_FALSE(Ratio(9, 2).IsWhole());
  // Wholeness depends on the value, not on how it was built: 8/2 is 4.
  EXPECT_TRUE(Ratio(8, 2).IsWhole());
}

TEST(BigFloatArithmetic, DivisionByZeroIsRejected) {
  BigFloat v = 7;
  EXPECT_THROW(v / 0, std::domain_error);
  // The divisor has to be checked before v is changed, as the next line expects v to be 7 still.
  EXPECT_THROW(v /= BigFloat::Parse("0.0"), std::domain_error);
  EXPECT_EQ(v, BigFloat(7));
  EXPECT_EQ(BigFloat(0) / 5, BigFloat(0));
}

// The order field holds the sign of a compared with b, and all six operators are derived from it,
// so they can't contradict one another. "2.5" and "2.50" must compare equal.
TEST(BigFloatComparison, AllSixOperators) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"1", "2", -1},      {"2", "1", 1},     {"2.5", "2.50", 0}, {"-0.5", "0", -1},
      {"-3", "-2.99", -1}, {"0.1", "0.1", 0}, {"1", "0.999", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    BigFloat a = BigFloat::Parse(c.a), b = BigFloat::Parse(c.b);
    EXPECT_EQ(a == b, c.order == 0);
    EXPECT_EQ(a != b, c.order != 0);
    EXPECT_EQ(a < b, c.order < 0);
    EXPECT_EQ(a <= b, c.order <= 0);
    EXPECT_EQ(a > b, c.order > 0);
    EXPECT_EQ(a >= b, c.order >= 0);
  }
  // The integer may stand on either side of the operator.
  EXPECT_TRUE(BigFloat(100) >= 100);
  EXPECT_TRUE(99 < BigFloat::Parse("99.5"));
}
