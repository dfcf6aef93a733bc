/*
 * Checks that frame times add up in whole microseconds, that the time scale reaches scaled time
 * and fixed steps but not real time, and that clocks and ISO 8601 text agree.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(Time, FixedFramesAddUpExactly) {
  // 1/60 s frames in a double drift; whole microseconds spread evenly do not.
  Time t;
  // A frame is 16,666.67 microseconds, so the deltas cannot all be equal if 30 of them are to make
  // exactly 500,000.
  FixedFrameClock clock(60);
  int fixedSteps = 0;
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
  // 40 ms at half speed is 20 ms, exactly one fixed step.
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
  // The offset is in minutes: -330 is -05:30. The 123456 microseconds print with seven decimals.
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
