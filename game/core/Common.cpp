/*
 * Holds the shared helpers for showing amounts, times and colours, for random and bounded numbers,
 * and for box geometry. A displayed amount is cut to a whole number and written as digits; the
 * length of that text then picks both the place of the point and the unit suffix, so the two
 * choices must agree. The clock, timers and random draws need a current engine, while the rest
 * depends on its arguments alone.
 */
#include "game/core/Common.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"

namespace game {
namespace {

// Gives -1 for a character that is no hex digit, which HexToColor uses to reject the text before
// it combines any pairs.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping comes first so that an out-of-range channel cannot wrap round in the byte; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

// The letter code for amounts of 19 digits and more. Code blocks hold codes of m letters
// (m = 2, 3, ...), 26 * (m + 1) codes each: within a block every letter repeats m times and the
// first q of them become capitals as the block runs on.
std::string LetterCode(std::size_t length) {
  // Counts groups of three digits from 19 digits on, so 19 to 21 give 0 ("aa") and 22 gives 1
  // ("bb"). A shorter length would wrap below zero, so the caller handles those first.
  std::size_t n = (length - 1) / 3 - 6;
  std::size_t m = 2, blockStart = 0;
  while (n >= blockStart + 26 * (m + 1)) {
    blockStart += 26 * (m + 1);
    ++m;
  }
  // Block sizes are multiples of 26, so n % 26 is the letter in any block. At 97 digits n is 26,
  // giving one capital and "Aa"; n = 77 gives "ZZ", and n = 78 opens the next block with "aaa".
  std::size_t capitals = (n - blockStart) / 26;
  char letter = static_cast<char>(n % 26);
  std::string code(m, static_cast<char>(Common::Lower_A + letter));
  std::fill_n(code.begin(), capitals, static_cast<char>(Common::Capital_A + letter));
  return code;
}

}  // namespace

engine::Color ColorF::ToColor() const {
  return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

engine::DateTime Common::Now() {
  return engine::Engine::Current().Clock().Now();
}

std::string Common::BigNumberString(const BigFloat& value) {
  if (value.Sign() < 0) {
    std::string out = BigNumberString(-value);
    out.insert(out.begin(), '-');
    return out;
  }
  // The fraction has to go before the text is measured, or the point and its digits would count
  // towards the length and pick too large a unit.
  std::string digits = value.Floor().ToString();
  return fmt::format("{}{}", BigNumberFix(digits), BigNumberDigit(digits));
}

std::string Common::BigNumberFix(std::string_view digits) {
  std::size_t length = digits.size();
  if (length < 5) return std::string(digits);
  // The point stands after the digits left over from full groups of three: 12345 gives "12.34",
  // 123456 gives "123.4" and 1234567 gives "1.234".
  std::size_t point = length % 3 == 1 ? 1 : (length % 3 == 2 ? 2 : 3);
  return fmt::format("{}.{}", digits.substr(0, point), digits.substr(point, 4 - point));
}

std::string Common::BigNumberDigit(std::string_view digits) {
  std::size_t length = digits.size();
  // Four digits still have no suffix, matching BigNumberFix, which returns such a text whole.
  if (length <= 4) return "";
  if (length <= 6) return "K";
  if (length <= 9) return "M";
  if (length <= 12) return "B";
  if (length <= 15) return "T";
  if (length <= 18) return "Q";
  return LetterCode(length);
}

std::string Common::TimeString(int totalSecond) {
  int t = std::max(totalSecond, 0);
  int hours = t / 3600;
  int minutes = t % 3600 / SECONDS_PER_MINUTE;
  int seconds = t % SECONDS_PER_MINUTE;
  if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

ColorF Common::HexToColor(std::string_view hex) {
  if (hex.size() < 6) throw std::invalid_argument(fmt::format("not a hex colour: \"{}\"", hex));
  // Every character is checked, including any beyond those used. With seven, the last is ignored
  // and alpha stays 255.
  for (char c : hex)
    if (HexValue(c) < 0) throw std::invalid_argument(fmt::format("not a hex colour: \"{}\"", hex));
  auto pair = [&](std::size_t i) { return float(HexValue(hex[i]) * 16 + HexValue(hex[i + 1])); };
  float alpha = hex.size() == 8 ? pair(6) : 255.f;
  return {pair(0) / 255.f, pair(2) / 255.f, pair(4) / 255.f, alpha / 255.f};
}

engine::Handle Common::Timer(float second, std::function<void()> action) {
  return engine::Engine::Current().GetScheduler().After(second, std::move(action));
}

float Common::GetRandom(float min, float max, int digits) {
  float r = engine::Engine::Current().Random().Range(min, max);
  // Scale by 10^digits and round the magnitude half up: halves go away from zero.
  BigFloat scale = 1;
  for (int i = 0; i < digits; ++i) scale *= 10;
  BigFloat scaled = BigFloat::FromFloat(r) * scale;
  // Round sends halves upward, so a negative is rounded by its size: -12.5 becomes -13, where
  // Round alone would give -12.
  BigFloat rounded = scaled.Sign() < 0 ? -(-scaled).Round() : scaled.Round();
  return static_cast<float>((rounded / scale).ToDouble());
}

int Common::CheckValid_Int(int num, int min, int max) {
  if (num < min) num = min;
  if (num > max) num = max;
  return num;
}

int Common::SaturatingAdd(int a, int b) {
  // Widened before adding, because int overflow is undefined; the largest int plus 1 is held at
  // the largest int.
  const long long sum = (long long)a + b;
  return int(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float Common::CheckValid_Float(float num, float min, float max) {
  if (num < min) num = min;
  if (num > max) num = max;
  return num;
}

float Common::Distance(engine::Vec3 a, engine::Vec3 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The bounds supply x and y only, so the depth comes from carrying the collider's offset into
// world space.
ColliderPoint Common::MathColliderPoint(const engine::BoxCollider2D& collider) {
  engine::Bounds2D bounds = collider.WorldBounds();
  float z = collider.GetNode().TransformPoint(engine::Vec3(collider.Offset(), 0)).z;
  return {{bounds.min.x, bounds.max.y, z}, {bounds.max.x, bounds.min.y, z}};
}

// The extents are half sizes: centre (1, 2) with extents (0.5, 1) gives the corners (0.5, 3) and
// (1.5, 1).
ColliderPoint Common::MathColliderPoint(engine::Vec3 center, engine::Vec2 extents) {
  return {{center.x - extents.x, center.y + extents.y, center.z},
          {center.x + extents.x, center.y - extents.y, center.z}};
}

bool Common::IsFlagTrue(int flags, int value) {
  // Comparing with value, not with zero, demands all its bits: flags 5 and value 6 share only bit
  // 4, so the answer is false.
  return (flags & value) == value;
}

}  // namespace game
