/*
 * Converts an ad fill setting to and from short text such as "never", "after:5" or "error:3".
 * Parse tries the fixed words, then the numbered forms through NumberAfter, and gives nullopt for
 * anything else.
 */
#include "game/services/AdFill.h"

#include <fmt/format.h>

#include <charconv>

namespace game {
namespace {

// The number after "name:", whole and plain.
template <class T>
std::optional<T> NumberAfter(std::string_view text, std::string_view prefix, T most) {
  if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view digits = text.substr(prefix.size());
  // from_chars accepts a minus sign, so "-0" would otherwise pass the range check as zero.
  if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses trailing text such as "5s". The negated comparisons also refuse NaN,
  // which from_chars can read into a double.
  if (ec != std::errc() || end != digits.data() + digits.size() || !(value >= 0) ||
      !(value <= most))
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<AdFill> AdFill::Parse(std::string_view text) {
  if (text == "now") return AdFill{};
  if (text == "never") return AdFill{Kind::Never};
  if (auto s = NumberAfter<double>(text, "after:", 3600)) return AdFill{Kind::After, *s};
  if (auto c = NumberAfter<int>(text, "error:", 999)) return AdFill{Kind::Error, 0, *c};
  return std::nullopt;
}

std::string AdFill::ToString() const {
  switch (kind) {
    case Kind::Now:
      return "now";
    case Kind::After:
      return fmt::format("after:{}", seconds);
    case Kind::Never:
      return "never";
    case Kind::Error:
      return fmt::format("error:{}", code);
  }
  return "now";
}

}  // namespace game
