#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// Text that is not a number in the money text form; the message quotes the text's head.
class BigFloatParseError : public std::invalid_argument {
 public:
  explicit BigFloatParseError(std::string_view text);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The number type of every money amount: an exact rational over unbounded integers, so sums and
// prices never drift the way floating point does once amounts pass 2^53.
//
// Money is never made from a binary floating-point value directly: FromFloat / FromDouble go
// through the value's shortest round-trip decimal text, so 0.1 becomes exactly 1/10.
//
// Text form (save record and tables):
//   writing: a whole number is its digits ("-" before a negative, "0" for zero); otherwise the
//   whole part toward zero, ".", and the fraction's digits cut (not rounded) after 100 digits,
//   trailing zeros removed ("-0.5" keeps its sign);
//   reading: with a "." the digits on both sides form one numerator over 10^(digits after the
//   point); otherwise an integer. An optional sign and surrounding blanks are allowed; nothing
//   else is, not even a "," (no amount is written with one, and "1,5" could mean 1.5 or 15).
class BigFloat {
 public:
  BigFloat() = default;
  // Any integer type, implicitly, so amounts mix with literals (money + 5, price >= 100).
  template <std::integral T>
  requires(!std::same_as<T, bool>) BigFloat(T v) {
    if constexpr (std::is_signed_v<T>)
      SetInt64(static_cast<std::int64_t>(v));
    else
      SetUInt64(static_cast<std::uint64_t>(v));
  }
  // A float would silently lose its decimal meaning here; use FromFloat / FromDouble.
  BigFloat(float) = delete;
  BigFloat(double) = delete;
  BigFloat(long double) = delete;
  explicit BigFloat(const mpq_class& q);

  BigFloat(const BigFloat&) = default;
  BigFloat& operator=(const BigFloat&) = default;
  // GMP aborts rather than throws when memory runs out, so the move cannot throw; noexcept lets
  // containers move amounts instead of copying them.
  BigFloat(BigFloat&& o) noexcept : value_(std::move(o.value_)) {}
  BigFloat& operator=(BigFloat&& o) noexcept {
    value_.swap(o.value_);
    return *this;
  }

  // Throws BigFloatParseError.
  static BigFloat Parse(std::string_view text);
  static std::optional<BigFloat> TryParse(std::string_view text);
  // The shortest decimal text that reads back as the same float / double, taken exactly.
  // NaN and infinity throw std::domain_error.
  static BigFloat FromFloat(float v);
  static BigFloat FromDouble(double v);

  std::string ToString() const;
  // Nearest double, for display maths only (bars, tweens); never fed back into money.
  double ToDouble() const { return value_.get_d(); }
  bool IsWhole() const;
  // -1, 0 or 1.
  int Sign() const { return sgn(value_); }

  BigFloat Floor() const;
  BigFloat Ceiling() const;
  // Nearest whole number; an exact half goes up, toward +infinity (2.5 -> 3, -2.5 -> -2), the
  // same rule the payouts use.
  BigFloat Round() const;

  const mpq_class& Raw() const { return value_; }

  BigFloat operator-() const;
  BigFloat& operator+=(const BigFloat& o);
  BigFloat& operator-=(const BigFloat& o);
  BigFloat& operator*=(const BigFloat& o);
  // Throws std::domain_error for a zero divisor (GMP would raise SIGFPE).
  BigFloat& operator/=(const BigFloat& o);

  friend BigFloat operator+(BigFloat a, const BigFloat& b) { return a += b; }
  friend BigFloat operator-(BigFloat a, const BigFloat& b) { return a -= b; }
  friend BigFloat operator*(BigFloat a, const BigFloat& b) { return a *= b; }
  friend BigFloat operator/(BigFloat a, const BigFloat& b) { return a /= b; }

  friend bool operator==(const BigFloat& a, const BigFloat& b) { return a.value_ == b.value_; }
  friend std::strong_ordering operator<=>(const BigFloat& a, const BigFloat& b) {
    int c = cmp(a.value_, b.value_);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
  }

  friend std::ostream& operator<<(std::ostream& os, const BigFloat& v);

 private:
  void SetInt64(std::int64_t v);
  void SetUInt64(std::uint64_t v);

  mpq_class value_;  // always canonical: lowest terms, positive denominator
};

}  // namespace game
