#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Time.h"

namespace engine {

// Local offsets from UTC lie within ±14:59: the widest real zone is +14:00, and a time text
// carries its offset as two digits of hours up to 14. A clock that claims more (a made-up zone
// such as TZ=ABC-15) is held to this edge, so every time the game writes reads back.
inline constexpr int kMaxOffsetMinutes = 14 * 60 + 59;
constexpr int ClampOffsetMinutes(int minutes) {
  return minutes > kMaxOffsetMinutes    ? kMaxOffsetMinutes
         : minutes < -kMaxOffsetMinutes ? -kMaxOffsetMinutes
                                        : minutes;
}

// A wall-clock instant as the device shows it: the instant (microseconds since the Unix epoch,
// UTC) and the local clock's offset from UTC at that instant.
struct DateTime {
  std::int64_t utcMicros = 0;
  int offsetMinutes = 0;

  // Local calendar fields at this instant.
  struct Fields {
    int year, month, day, hour, minute, second, microsecond;
  };
  Fields Local() const;
  std::int64_t LocalMicros() const {
    return AddSaturating(utcMicros, std::int64_t(offsetMinutes) * 60'000'000);
  }

  // "2026-12-22T21:05:09.1234567+01:00": local time, seven fraction digits, offset.
  std::string ToIso8601() const;

  // Past either end of the range an instant stays at that end.
  DateTime operator+(Micros d) const { return {AddSaturating(utcMicros, d), offsetMinutes}; }
  Micros operator-(const DateTime& o) const { return SubtractSaturating(utcMicros, o.utcMicros); }
  auto operator<=>(const DateTime& o) const { return utcMicros <=> o.utcMicros; }
  bool operator==(const DateTime& o) const { return utcMicros == o.utcMicros; }

  static DateTime FromLocal(int year, int month, int day, int hour, int minute, int second,
                            int offsetMinutes, int microsecond = 0);
};

// Injected wall clock: the game reads "now" only through this.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime Now() const = 0;
};

// The operating system's clock with the local time zone's current offset (held to ±14:59).
class SystemClock final : public IClock {
 public:
  DateTime Now() const override;
};

// A clock tests and replays move by hand.
class FakeClock final : public IClock {
 public:
  explicit FakeClock(DateTime start) : now_(start) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime t) { now_ = t; }
  void Advance(Micros d) { now_ = now_ + d; }
  void AdvanceSeconds(double s) { Advance(SecondsToMicros(s)); }

 private:
  DateTime now_;
};

}  // namespace engine
