/*
 * Checks the Task coroutine type: when routines start and resume, what the frame and time waits
 * follow, and where results, failures and cancels go. Small routines note their progress in
 * variables of the test, which runs frames on an EngineFixture and looks at those variables in
 * between. The fixture is built before any routine starts, because the waits rely on the engine to
 * resume them, and its end cancels those still parked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// The reference is used again after the await, so the vector must outlive the routine.
Task<int> AnswerNextFrame(std::vector<std::string>& trace) {
  trace.push_back("start");
  co_await NextFrame();
  trace.push_back("resumed");
  co_return 42;
}

Task<int> Immediate(int v) {
  co_return v;
}

Task<void> Throws() {
  co_await NextFrame();
  throw std::runtime_error("the box would not open");
}

Task<void> WaitThenMark(double seconds, TimeKind kind, bool& done) {
  co_await WaitSeconds(seconds, kind);
  done = true;
}

}  // namespace

TEST(Task, StartsEagerlyAndResumesInTheNextFrame) {
  EngineFixture f;
  std::vector<std::string> trace;
  Task<int> t = AnswerNextFrame(trace);
  EXPECT_EQ(trace, std::vector<std::string>{"start"});
  EXPECT_FALSE(t.IsDone());
  f.Frames(1);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(t.Result(), 42);
}

TEST(Task, AwaitingAFinishedTaskContinuesAtOnce) {
  EngineFixture f;
  std::vector<std::string> trace;
  // The captures live in the lambda object, not in the coroutine's frame, so the lambda must
  // outlive the routine it started. The same holds for the other capturing lambdas below.
  auto outer = [&]() -> Task<int> {
    trace.push_back("before");
    int v = co_await Immediate(5);
    trace.push_back("after");
    co_return v + 1;
  };
  Task<int> t = outer();
  // No frame ran: the whole chain completed synchronously.
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(t.Result(), 6);
}

TEST(Task, AwaitingAPendingTaskResumesWhenItFinishes) {
  EngineFixture f;
  std::vector<std::string> inner;
  Task<int> child = AnswerNextFrame(inner);
  int got = 0;
  auto parent = [&]() -> Task<void> { got = co_await child; };
  Task<void> p = parent();
  EXPECT_EQ(got, 0);
  f.Frames(1);
  EXPECT_EQ(got, 42);
  EXPECT_TRUE(p.IsDone());
}

TEST(Task, WaitSecondsFollowsScaledOrRealTime) {
  EngineFixture f;
  bool scaled = false, real = false;
  Task<void> a = WaitThenMark(0.5, TimeKind::Scaled, scaled);
  Task<void> b = WaitThenMark(0.5, TimeKind::Real, real);
  // Set after both waits began, so the scaled wait has to count scaled time as it passes rather
  // than fix a real end time at the start.
  f.engine->GetTime().SetTimeScale(0.5f);
  f.Frames(30);  // 0.5 s real, 0.25 s scaled
  EXPECT_TRUE(real);
  EXPECT_FALSE(scaled);
  // Now 60 frames have run: 1 s real, 0.5 s scaled.
  f.Frames(30);
  EXPECT_TRUE(scaled);
}

TEST(Task, NextFixedStepWaitsForAStep) {
  EngineFixture f;
  int stage = 0;
  auto r = [&]() -> Task<void> {
    co_await NextFixedStep();
    stage = 1;
    co_await NextFixedStep();
    stage = 2;
  };
  Task<void> t = r();
  f.engine->Frame(10'000);  // no step due yet
  EXPECT_EQ(stage, 0);
  f.engine->Frame(10'000);  // one step
  EXPECT_EQ(stage, 1);
  // Each await uses up one step, so the second needs this further one.
  f.engine->Frame(20'000);
  EXPECT_EQ(stage, 2);
}

TEST(Task, DetachedFailureIsLoggedAsAnError) {
  EngineFixture f;
  // Nothing awaits this task, so the log is the only place where its failure can show.
  Throws().Detach();
  f.Frames(1);
  EXPECT_TRUE(f.log.Contains(LogLevel::Error, "the box would not open"));
}

TEST(Task, AwaitedFailureReachesTheAwaiterAndIsNotLogged) {
  EngineFixture f;
  std::string caught;
  auto r = [&]() -> Task<void> {
    try {
      co_await Throws();
    } catch (const std::exception& e) {
      caught = e.what();
    }
  };
  Task<void> t = r();
  f.Frames(1);
  EXPECT_EQ(caught, "the box would not open");
  EXPECT_EQ(f.log.Count(LogLevel::Error, "box"), 0);
}

TEST(Task, CancelThroughTheHandleStopsTheRoutineAndFreesItsLocals) {
  EngineFixture f;
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  int steps = 0;
  // Passed as a parameter instead of captured, so the coroutine's frame owns the pointer and
  // freeing the frame releases it.
  auto r = [](std::shared_ptr<int> keep, int& count) -> Task<void> {
    for (;;) {
      co_await NextFrame();
      ++count;
      (void)keep;
    }
  };
  Handle h = r(std::move(alive), steps).Detach();
  f.Frames(3);
  EXPECT_EQ(steps, 3);
  h.Dispose();
  // No frame has run since Dispose, so the locals must be freed within that call.
  EXPECT_TRUE(watch.expired());
  f.Frames(3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(f.log.Count(LogLevel::Error, ""), 0);  // a cancel is not a failure
}

TEST(Task, ADetachedRoutinesHandleGoesInactiveWhenItEndsAndABagDropsIt) {
  EngineFixture f;
  std::vector<std::string> trace;
  Handle h = AnswerNextFrame(trace).Detach();
  EXPECT_TRUE(h.IsActive());
  f.Frames(1);
  EXPECT_FALSE(h.IsActive());

  // An owner adding a routine per action keeps only the ones still running.
  HandleBag bag;
  auto forever = [](int& steps) -> Task<void> {
    for (;;) {
      co_await NextFrame();
      ++steps;
    }
  };
  int steps = 0;
  bag.Add(forever(steps).Detach());
  for (int i = 0; i < 200; ++i) {
    bag.Add(AnswerNextFrame(trace).Detach());
    f.Frames(1);
  }
  // Of the 201 handles added only the endless routine's is still active. The bound leaves room for
  // some ended ones not yet dropped.
  EXPECT_LT(bag.Size(), 40u);
  const int before = steps;
  bag.Clear();  // the one still running was kept, and is stopped now
  f.Frames(2);
  EXPECT_EQ(steps, before);
}

TEST(Task, AwaiterOfACancelledTaskGetsTaskCancelled) {
  EngineFixture f;
  std::vector<std::string> trace;
  Task<int> child = AnswerNextFrame(trace);
  bool sawCancel = false;
  auto parent = [&]() -> Task<void> {
    try {
      co_await child;
    } catch (const TaskCancelled&) {
      sawCancel = true;
    }
  };
  Task<void> p = parent();
  child.Cancel();
  // Cancel resumes the awaiting parent directly, without waiting for a frame.
  EXPECT_TRUE(sawCancel);
  EXPECT_TRUE(child.IsCancelled());
  f.Frames(2);
  EXPECT_EQ(trace, std::vector<std::string>{"start"});  // never resumed
}

TEST(Task, RoutineThatCancelsItselfStopsAtItsNextAwait) {
  EngineFixture f;
  int after = 0;
  Task<void> self;
  auto r = [&]() -> Task<void> {
    // Needed so that r returns and self is assigned before the routine cancels through it.
    co_await NextFrame();
    self.Cancel();
    ++after;  // still runs: the cancel takes effect at the next suspension
    co_await NextFrame();
    ++after;
  };
  self = r();
  f.Frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(self.IsCancelled());
}

TEST(Task, EngineShutdownCancelsParkedRoutines) {
  // Created outside the block, so that watch can still be checked after the engine has gone.
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  {
    EngineFixture f;
    auto r = [](std::shared_ptr<int> keep) -> Task<void> {
      co_await WaitSeconds(3600);
      (void)keep;
    };
    r(std::move(alive)).Detach();
    f.Frames(1);
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

TEST(Task, TaskSourceFinishesAwaiters) {
  EngineFixture f;
  TaskSource<std::string> src;
  std::string got;
  auto r = [&]() -> Task<void> { got = co_await src.GetTask(); };
  Task<void> t = r();
  EXPECT_TRUE(got.empty());
  src.SetResult("loaded");
  // SetResult resumes the awaiting routine before it returns; no frame is involved.
  EXPECT_EQ(got, "loaded");
  EXPECT_TRUE(t.IsDone());
}
