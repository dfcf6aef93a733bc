/*
 * Converts between UTC microseconds and local calendar fields with integer arithmetic, formats the
 * result as text, and reads the system's time and zone. FromLocal subtracts the offset to reach
 * UTC, and Local adds it back before splitting days from the time of day. Divisions that may see a
 * time before 1970 round down, so the remainder stays non-negative.
 */
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace engine {
namespace {

// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of its year. 2000-03-01 gives era
  // 5 and day 0 within it: 5 * 146097 - 719468 = 11017.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return std::int64_t(era) * 146097 + std::int64_t(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months counted from March: 0 is March and 10 is January, so January and February belong to the
  // next calendar year.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Plain division rounds toward zero: -1 / 86,400,000,000 is 0, while this gives -1, the day before
// the epoch.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

DateTime::Fields DateTime::Local() const {
  std::int64_t local = LocalMicros();
  std::int64_t days = FloorDiv(local, 86'400'000'000LL);
  std::int64_t rest = local - days * 86'400'000'000LL;
  Fields f{};
  CivilFromDays(days, f.year, f.month, f.day);
  f.hour = static_cast<int>(rest / 3'600'000'000LL);
  f.minute = static_cast<int>(rest / 60'000'000LL % 60);
  f.second = static_cast<int>(rest / 1'000'000 % 60);
  f.microsecond = static_cast<int>(rest % 1'000'000);
  return f;
}

std::string DateTime::ToIso8601() const {
  Fields f = Local();
  int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  // Microseconds times ten fill the seventh fraction digit. The sign is written apart from the
  // offset's size, so -90 minutes become -01:30.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", f.year, f.month,
                     f.day, f.hour, f.minute, f.second, f.microsecond * 10,
                     offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
}

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second,
                             int offsetMinutes, int microsecond) {
  std::int64_t local = DaysFromCivil(year, month, day) * 86'400'000'000LL +
                       std::int64_t(hour) * 3'600'000'000LL + std::int64_t(minute) * 60'000'000LL +
                       std::int64_t(second) * 1'000'000 + microsecond;
  return {local - std::int64_t(offsetMinutes) * 60'000'000, offsetMinutes};
}

DateTime SystemClock::Now() const {
  auto now = std::chrono::system_clock::now();
  std::int64_t us =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(FloorDiv(us, 1'000'000));
  std::tm tm{};
  localtime_r(&secs, &tm);
  return {us, ClampOffsetMinutes(static_cast<int>(tm.tm_gmtoff / 60))};
}

}  // namespace engine
