/*
 * Drives the scheduler frame by frame through an engine fixture that advances 1/60 s per frame.
 * Within a frame the every-frame stream runs before the timers, and several tests rely on that
 * order to add or dispose entries just ahead of the timer pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

TEST(Scheduler, StreamRunsInOrderAndNewEntriesStartNextFrame) {
  EngineFixture f;
  std::vector<std::string> trace;
  Handle late;
  f.Sched().EveryFrame([&] {
    trace.push_back("a");
    // The handle is empty only on the first run, so the entry is added once. It joins behind "b"
    // and first runs in the second frame.
    if (late.IsEmpty()) late = f.Sched().EveryFrame([&] { trace.push_back("late"); });
  });
  f.Sched().EveryFrame([&] { trace.push_back("b"); });
  f.Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
  f.Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "a", "b", "late"}));
}

TEST(Scheduler, DisposeStopsAndDroppingDoesNot) {
  EngineFixture f;
  int kept = 0, stopped = 0;
  {
    f.Sched().EveryFrame([&] { ++kept; });
  }  // handle dropped at once
  Handle h = f.Sched().EveryFrame([&] { ++stopped; });
  f.Frames(2);
  h.Dispose();
  EXPECT_FALSE(h.IsActive());
  f.Frames(2);
  EXPECT_EQ(kept, 4);
  EXPECT_EQ(stopped, 2);
}

TEST(Scheduler, OneShotTimerFiresOnceWhenDue) {
  EngineFixture f;
  int fired = 0;
  Handle h = f.Sched().After(0.1, [&] { ++fired; });
  f.Frames(5);  // 83 ms
  EXPECT_EQ(fired, 0);
  f.Frames(1);  // 100 ms
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(h.IsActive());
  f.Frames(10);
  EXPECT_EQ(fired, 1);
}

TEST(Scheduler, TimerDisposedInTheFrameItWouldFireDoesNotFire) {
  EngineFixture f;
  int fired = 0;
  Handle timer = f.Sched().After(0.05, [&] { ++fired; });
  // The stream runs before timers in the frame: dispose from there in the due frame.
  f.Sched().EveryFrame([&] {
    // Now counts microseconds, so 50'000 is the timer's delay of 0.05 s.
    if (f.engine->GetTime().Now(TimeKind::Scaled) >= 50'000) timer.Dispose();
  });
  f.Frames(10);
  EXPECT_EQ(fired, 0);

  // And one timer disposing another due in the same frame.
  int second = 0;
  // Declared ahead of the first timer so that its callback can capture it. The check needs timers
  // due together to fire in the order they were made.
  Handle b;
  Handle a = f.Sched().After(0.05, [&] { b.Dispose(); });
  b = f.Sched().After(0.05, [&] { ++second; });
  f.Frames(10);
  EXPECT_EQ(second, 0);
}

TEST(Scheduler, RepeatingTimerKeepsItsCadenceAndRealTimeIgnoresScale) {
  EngineFixture f;
  int scaled = 0, real = 0;
  f.Sched().Every(0.5, [&] { ++scaled; });
  f.Sched().Every(
      0.5, [&] { ++real; }, TimeKind::Real);
  f.Frames(60);  // 1 s
  EXPECT_EQ(scaled, 2);
  EXPECT_EQ(real, 2);
  // Scale 0 freezes scaled time, so that count stays at 2 while real time adds two more.
  f.engine->GetTime().SetTimeScale(0);
  f.Frames(60);
  EXPECT_EQ(scaled, 2);
  EXPECT_EQ(real, 4);
}

TEST(Scheduler, ZeroDelayTimerMadeWhileTickingWaitsForTheNextFrame) {
  EngineFixture f;
  int fired = 0;
  bool made = false;
  // The stream runs ahead of the timers, so a timer with no delay would otherwise fire in the
  // frame that made it.
  f.Sched().EveryFrame([&] {
    if (!made) f.Sched().After(0, [&] { ++fired; });
    made = true;
  });
  f.Frames(1);
  EXPECT_EQ(fired, 0);
  f.Frames(1);
  EXPECT_EQ(fired, 1);
}

TEST(Scheduler, FixedStepStreamRunsPerStep) {
  EngineFixture f;
  int steps = 0;
  f.Sched().EveryFixedStep([&] { ++steps; });
  f.Frames(60);
  // Steps follow elapsed time, not frames: 1 / 0.02 = 50, so some of the 60 frames run no step.
  EXPECT_EQ(steps, 50);  // 1 s at 0.02 s
}
