/*
 * Checks the arithmetic of game time and of calendar time, both in whole microseconds. The Time
 * tests pass frame lengths to BeginFrame, by hand or from a FixedFrameClock, then read back the
 * deltas, the totals and the fixed steps it returned. The Clock tests build instants from local
 * fields and an offset, move a FakeClock by hand and compare the results exactly, up to the limits
 * of Micros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(Time, FixedFramesAddUpExactly) {
  // 1/60 s frames in a double drift; whole microseconds spread evenly do not.
  Time t;
  FixedFrameClock clock(60);
  int fixedSteps = 0;
  // BeginFrame returns the fixed steps due in that frame. A frame of about 16,667 is shorter than
  // a step of 20,000, so only the sum over many frames is telling.
  for (int i = 0; i < 30; ++i) fixedSteps += t.BeginFrame(clock.NextFrameDelta());
  EXPECT_EQ(t.Now(TimeKind::Scaled), 500'000);
  EXPECT_EQ(fixedSteps, 25);  // 0.5 s of 0.02 s steps
  EXPECT_EQ(t.FrameCount(), 30u);
  for (int i = 0; i < 30; ++i) t.BeginFrame(clock.NextFrameDelta());
  EXPECT_EQ(t.Now(TimeKind::Real), 1'000'000);
}

TEST(Time, ScaleAffectsScaledTimeAndFixedStepsOnly) {
  Time t;
  t.SetTimeScale(0.5f);
  // At half speed 40,000 real microseconds become 20,000 scaled ones, exactly one fixed step;
  // unscaled they would make two.
  int steps = t.BeginFrame(40'000);
  EXPECT_EQ(t.DeltaMicros(), 20'000);
  EXPECT_EQ(t.UnscaledDeltaMicros(), 40'000);
  EXPECT_EQ(steps, 1);
  t.SetTimeScale(0);
  EXPECT_EQ(t.BeginFrame(40'000), 0);
  EXPECT_EQ(t.Now(TimeKind::Scaled), 20'000);
  EXPECT_EQ(t.Now(TimeKind::Real), 80'000);
}

TEST(Time, LongStallCountsAsAtMostAThirdOfASecond) {
  Time t;
  t.BeginFrame(5'000'000);
  EXPECT_EQ(t.DeltaMicros(), Time::kMaxDelta);
}

TEST(Clock, Iso8601KeepsLocalTimeAndOffset) {
  // The offset is in minutes, so -330 prints as -05:30, and the 123456 microseconds print as seven
  // fraction digits with a zero at the end.
  DateTime d = DateTime::FromLocal(2026, 12, 22, 21, 5, 9, -330, 123456);
  EXPECT_EQ(d.ToIso8601(), "2026-12-22T21:05:09.1234560-05:30");
  auto f = d.Local();
  EXPECT_EQ(f.hour, 21);
  // The same instant in UTC is 02:35 on the next day.
  DateTime utc{d.utcMicros, 0};
  EXPECT_EQ(utc.ToIso8601(), "2026-12-23T02:35:09.1234560+00:00");
}

TEST(Clock, FakeClockMovesOnlyWhenTold) {
  FakeClock c(DateTime::FromLocal(2026, 1, 1, 0, 0, 0, 0));
  DateTime a = c.Now();
  c.AdvanceSeconds(90.5);
  EXPECT_EQ(c.Now() - a, 90'500'000);
}

// Durations from outside (a replay, an edited save) can be anything: the clock stops at the end
// of what it can hold instead of wrapping round to the other end of time.
TEST(Clock, AddingPastTheEndsOfTimeSaturates) {
  constexpr Micros kLatest = std::numeric_limits<Micros>::max();
  constexpr Micros kEarliest = std::numeric_limits<Micros>::min();
  const Micros y2026 = DateTime::FromLocal(2026, 1, 1, 0, 0, 0, 0).utcMicros;
  // An instant before the epoch is negative, so adding kEarliest to it overflows; added to the
  // positive y2026 it would still fit.
  const Micros y1900 = DateTime::FromLocal(1900, 1, 1, 0, 0, 0, 0).utcMicros;
  const struct {
    const char* name;
    Micros start;
    std::function<void(FakeClock&)> move;
    Micros want;
  } cases[] = {
      {"a day past the latest", kLatest - 5, [](FakeClock& c) { c.Advance(86'400'000'000); },
       kLatest},
      {"a day before the earliest", kEarliest + 5, [](FakeClock& c) { c.Advance(-86'400'000'000); },
       kEarliest},
      {"the longest duration", y2026, [&](FakeClock& c) { c.Advance(kLatest); }, kLatest},
      {"the longest duration back", y1900, [&](FakeClock& c) { c.Advance(kEarliest); }, kEarliest},
      {"seconds beyond 64 bits", y2026, [](FakeClock& c) { c.AdvanceSeconds(1e300); }, kLatest},
      {"seconds beyond 64 bits back", y1900, [](FakeClock& c) { c.AdvanceSeconds(-1e300); },
       kEarliest},
      {"not a number of seconds", y2026, [](FakeClock& c) { c.AdvanceSeconds(std::nan("")); },
       y2026},
      {"a frame still adds exactly", y2026, [](FakeClock& c) { c.Advance(16'667); },
       y2026 + 16'667},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A nonzero offset shows that moving the clock, even to a limit, leaves the offset alone.
    FakeClock clock(DateTime{c.start, 60});
    c.move(clock);
    EXPECT_EQ(clock.Now().utcMicros, c.want);
    EXPECT_EQ(clock.Now().offsetMinutes, 60);
  }
  // The instants' own sums and differences hold to the same ends.
  EXPECT_EQ((DateTime{kLatest, 0} + 1).utcMicros, kLatest);
  EXPECT_EQ((DateTime{kEarliest, 0} + -1).utcMicros, kEarliest);
  // The true difference is nearly twice kLatest, so it has to be clamped.
  EXPECT_EQ(DateTime({kLatest, 0}) - DateTime({kEarliest, 0}), kLatest);
  EXPECT_EQ(DateTime({kEarliest, 0}) - DateTime({kLatest, 0}), kEarliest);
  // Adding 840 minutes, 14 hours, for local time would pass the latest value.
  EXPECT_EQ((DateTime{kLatest, 840}).LocalMicros(), kLatest);
  EXPECT_EQ((DateTime{kEarliest, -840}).LocalMicros(), kEarliest);
}
