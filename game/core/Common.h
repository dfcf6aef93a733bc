#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "game/core/BigFloat.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

// A colour with channels 0..1, as table colours are blended and tinted.
struct ColorF {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const ColorF&) const = default;
  // The nearest 8-bit colour, for the engine's renderers.
  engine::Color ToColor() const;
};

// The corners of an axis-aligned box: left-top and right-bottom (world y grows upwards).
struct ColliderPoint {
  engine::Vec3 LeftUp;
  engine::Vec3 RightDown;
};

// Stateless helpers every subsystem shares. The clock, timers and randomness go through the
// running engine, so tests steer them with a fake clock, fixed frames and scripted random.
class Common {
 public:
  static constexpr std::string_view SORTING_LAYER_HAMSTER = "Hamster";
  static constexpr std::string_view SORTING_LAYER_DRAG = "DragHamster";
  static constexpr std::string_view SORTING_LAYER_POPUP = "Popup";
  static constexpr int Lower_A = 97;    // 'a'
  static constexpr int Capital_A = 65;  // 'A'
  static constexpr int SECONDS_PER_MINUTE = 60;
  static constexpr int MINUTES_PER_HOUR = 60;
  static constexpr engine::Vec3 HamsterScale{1.16f, 1.16f, 1.16f};
  static constexpr engine::Vec3 HamsterRunScale{0.85f, 0.85f, 0.85f};

  // The device's local date and time; every calendar time of the game comes from here.
  static engine::DateTime Now();

  // Short display of an amount: BigNumberFix then BigNumberDigit of its decimal text
  // (12345 -> "12.34K", 10^18 -> "1.000aa"). Amounts are whole and non-negative; a fraction is
  // cut to its whole part and a negative amount shows "-" before the display of its size.
  static std::string BigNumberString(const BigFloat& value);
  // The leading digits: the text itself below five digits, else four digits with the point
  // after the first, second or third by length mod 3 (cut, never rounded up).
  static std::string BigNumberFix(std::string_view digits);
  // The unit suffix by digit count: K, M, B, T, Q, then letter codes aa, bb ... ZZ, aaa ...
  static std::string BigNumberDigit(std::string_view digits);

  // Countdown text: "05:09" below an hour, "1:05:09" from an hour on (hours unpadded). A
  // countdown that has run past its end shows 00:00.
  static std::string TimeString(int totalSecond);

  // "RRGGBB" or "RRGGBBAA" (alpha 255 unless there are exactly eight characters). Throws
  // std::invalid_argument naming the text when it is shorter than six or not all hex digits.
  static ColorF HexToColor(std::string_view hex);

  // Runs action once on the main thread after `second` seconds of game (scaled) time.
  // Disposing the handle first cancels it.
  static engine::Handle Timer(float second, std::function<void()> action);

  // Uniform in [min, max], rounded to `digits` decimal places, halves away from zero. The
  // rounding works on the float's shortest decimal text, so 1.005 gives 1.01 as a player would
  // expect. Negative digits count as 0.
  static float GetRandom(float min, float max, int digits);

  // Raised to min first, then lowered to max: crossed bounds give max.
  static int CheckValid_Int(int num, int min, int max);
  static float CheckValid_Float(float num, float min, float max);
  // a + b, held at the int range: counters read from an edited save may stand at its end.
  static int SaturatingAdd(int a, int b);

  // Distance in the x-y plane; z is ignored.
  static float Distance(engine::Vec3 a, engine::Vec3 b);

  // Corners of the collider's world box, at the depth of the collider's centre.
  static ColliderPoint MathColliderPoint(const engine::BoxCollider2D& collider);
  static ColliderPoint MathColliderPoint(engine::Vec3 center, engine::Vec2 extents);

  // Every bit of value is set in flags; a value of 0 is always true.
  static bool IsFlagTrue(int flags, int value);
};

}  // namespace game
