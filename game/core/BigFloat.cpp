/*
 * Keeps money as an exact GMP fraction and turns it to and from decimal text. Text, float and
 * double input all pass through ReadDecimal, so one grammar decides what counts as a number.
 * Values are held in lowest terms, which the tests for a denominator of 1 rely on. Arithmetic is
 * exact; digits are lost only in ToString, which cuts long fractions, and in the rounding methods.
 */
#include "game/core/BigFloat.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <ostream>

#include "engine/core/Quote.h"

namespace game {
namespace {

// Digits kept after the point when writing; the rest is cut, not rounded.
constexpr unsigned long FRACTION_DIGITS = 100;

// A fixed ASCII set, so the result does not vary with the locale as std::isspace can.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

mpz_class PowerOfTen(unsigned long exponent) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, exponent);
  return p;
}

// The reader of the money text form. GMP's own string reader is no use here: it takes only
// "a/b" and skips blanks inside the digits.
std::optional<mpq_class> ReadDecimal(std::string_view s) {
  std::size_t begin = 0, end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;

  bool negative = false;
  // One sign at most, directly before the number: "+5" passes, while "--5" and "- 5" fail in the
  // loop below, which takes only digits and a point.
  if (begin < end && (s[begin] == '-' || s[begin] == '+')) {
    negative = s[begin] == '-';
    ++begin;
  }

  std::string digits;
  digits.reserve(end - begin);
  std::size_t fractionDigits = 0;
  bool seenPoint = false;
  for (std::size_t i = begin; i < end; ++i) {
    char c = s[i];
    if (c == '.') {
      if (seenPoint) return std::nullopt;
      seenPoint = true;
    } else if (IsDigit(c)) {
      digits.push_back(c);
      if (seenPoint) ++fractionDigits;
    } else {
      return std::nullopt;
    }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, but an empty text, "-"
  // and "." do not.
  if (digits.empty()) return std::nullopt;

  mpz_class numerator(digits, 10);
  if (negative) numerator = -numerator;
  // The point is dropped and made up for by the denominator: "-12.50" gives the digits 1250 with
  // two after the point, so -1250/100, which reduces to -25/2.
  mpq_class q(numerator, PowerOfTen(fractionDigits));
  q.canonicalize();
  return q;
}

// Goes through the shortest text that reads back as the same value, so 0.1f becomes exactly 1/10
// and not the slightly different binary fraction the float holds.
template <class F>
BigFloat FromShortestDecimal(F v) {
  if (!std::isfinite(v)) throw std::domain_error("money cannot be made from NaN or infinity");
  // Fixed notation keeps the text inside what Parse reads; the longest double written this way
  // (the smallest subnormal) takes 327 characters.
  char buf[512];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (ec != std::errc()) throw std::domain_error("money cannot be made from this value");
  return BigFloat::Parse(std::string_view(buf, static_cast<std::size_t>(ptr - buf)));
}

}  // namespace

BigFloatParseError::BigFloatParseError(std::string_view text)
    : std::invalid_argument(fmt::format("not a number: {}", engine::Quoted(text))), text_(text) {}

BigFloat::BigFloat(const mpq_class& q) : value_(q) {
  // The caller's fraction may be unreduced. GMP expects lowest terms, and 4/2 must become 2/1 for
  // IsWhole to see a whole number.
  value_.canonicalize();
}

void BigFloat::SetInt64(std::int64_t v) {
  if constexpr (sizeof(long) >= sizeof(std::int64_t)) {
    value_ = static_cast<long>(v);
  } else {
    // Where long is 32 bits, go through the magnitude.
    std::uint64_t magnitude = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    // The magnitude was negated as unsigned, which is defined even for the lowest value: -2^63 has
    // no positive int64 counterpart, but 2^63 fits here.
    SetUInt64(magnitude);
    if (v < 0) value_ = -value_;
  }
}

void BigFloat::SetUInt64(std::uint64_t v) {
  if constexpr (sizeof(unsigned long) >= sizeof(std::uint64_t)) {
    value_ = static_cast<unsigned long>(v);
  } else {
    mpz_class z;
    // Reads v as a single 8-byte word in the machine's own byte order, with no bits left out.
    mpz_import(z.get_mpz_t(), 1, 1, sizeof v, 0, 0, &v);
    value_ = z;
  }
}

BigFloat BigFloat::Parse(std::string_view text) {
  std::optional<mpq_class> q = ReadDecimal(text);
  if (!q) throw BigFloatParseError(text);
  return BigFloat(*q);
}

std::optional<BigFloat> BigFloat::TryParse(std::string_view text) {
  std::optional<mpq_class> q = ReadDecimal(text);
  if (!q) return std::nullopt;
  return BigFloat(*q);
}

BigFloat BigFloat::FromFloat(float v) {
  return FromShortestDecimal(v);
}

BigFloat BigFloat::FromDouble(double v) {
  return FromShortestDecimal(v);
}

bool BigFloat::IsWhole() const {
  return value_.get_den() == 1;
}

std::string BigFloat::ToString() const {
  const mpz_class& num = value_.get_num();
  const mpz_class& den = value_.get_den();
  if (den == 1) return num.get_str();

  mpz_class whole, rest;
  // Division towards zero leaves the sign on both parts: -7/2 gives whole -3 and rest -1. The
  // fraction needs plain digits, hence the absolute value next.
  mpz_tdiv_qr(whole.get_mpz_t(), rest.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  mpz_abs(rest.get_mpz_t(), rest.get_mpz_t());
  mpz_class scaled = rest * PowerOfTen(FRACTION_DIGITS);
  // Cuts as well: 2/3 is written with a hundred sixes and no 7 at the end.
  mpz_tdiv_q(scaled.get_mpz_t(), scaled.get_mpz_t(), den.get_mpz_t());

  // For 1/40 this is 25 followed by 97 zeros, 99 digits in all. One zero is padded in front and
  // the trailing ones are trimmed, which leaves "025" for 0.025.
  std::string fraction = scaled.get_str();
  // scaled < 10^100, so pad its leading zeros back in.
  fraction.insert(fraction.begin(), FRACTION_DIGITS - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

  std::string out;
  // The whole part of -0.5 is 0, which carries no sign of its own.
  if (value_ < 0 && whole == 0 && !fraction.empty()) out.push_back('-');
  out += whole.get_str();
  // A fraction below 10^-100 leaves no digits: only the whole part is written.
  if (!fraction.empty()) {
    out.push_back('.');
    out += fraction;
  }
  return out;
}

BigFloat BigFloat::Floor() const {
  mpz_class q;
  // Rounds towards minus infinity, so -7/2 becomes -4 where plain truncation would give -3.
  mpz_fdiv_q(q.get_mpz_t(), value_.get_num_mpz_t(), value_.get_den_mpz_t());
  return BigFloat(mpq_class(q));
}

BigFloat BigFloat::Ceiling() const {
  mpz_class q;
  // Rounds towards plus infinity: 7/2 becomes 4 and -7/2 becomes -3.
  mpz_cdiv_q(q.get_mpz_t(), value_.get_num_mpz_t(), value_.get_den_mpz_t());
  return BigFloat(mpq_class(q));
}

BigFloat BigFloat::Round() const {
  // floor(n/d + 1/2) = floor((2n + d) / 2d)
  mpz_class n = 2 * value_.get_num() + value_.get_den();
  mpz_class d = 2 * value_.get_den();
  mpz_class q;
  // Halves go up, towards plus infinity, on both sides of zero: 5/2 gives 12/4, so 3, and -5/2
  // gives -8/4, so -2.
  mpz_fdiv_q(q.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
  return BigFloat(mpq_class(q));
}

BigFloat BigFloat::operator-() const {
  mpq_class q = -value_;
  return BigFloat(q);
}

BigFloat& BigFloat::operator+=(const BigFloat& o) {
  // GMP returns lowest terms when both operands are in lowest terms, so the compound operators
  // need no canonicalize of their own.
  value_ += o.value_;
  return *this;
}

BigFloat& BigFloat::operator-=(const BigFloat& o) {
  value_ -= o.value_;
  return *this;
}

BigFloat& BigFloat::operator*=(const BigFloat& o) {
  value_ *= o.value_;
  return *this;
}

BigFloat& BigFloat::operator/=(const BigFloat& o) {
  // Tested beforehand because GMP itself raises a hardware-style division trap on zero, which a
  // caller could not catch as an exception. The value is unchanged when this throws.
  if (sgn(o.value_) == 0) throw std::domain_error(fmt::format("{} divided by zero", ToString()));
  value_ /= o.value_;
  return *this;
}

std::ostream& operator<<(std::ostream& os, const BigFloat& v) {
  return os << v.ToString();
}

}  // namespace game
