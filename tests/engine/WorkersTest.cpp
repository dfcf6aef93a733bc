/*
 * Checks that work given to RunOnWorker runs on another thread while its result or exception comes
 * back to the awaiting side, and that the main thread's queue releases each posted callback's
 * captures before running the next. The first two tests drive a task to its end through the
 * fixture; the last posts to the shared queue and drains it directly.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Workers.h"
#include "support/AsyncTestHelpers.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::RunUntilDone;

TEST(Workers, WorkRunsOffTheMainThreadAndResumesOnIt) {
  EngineFixture f;
  const auto mainId = std::this_thread::get_id();
  std::thread::id workerId, resumedId;
  int result = 0;
  auto r = [&]() -> Task<void> {
    result = co_await RunOnWorker([&] {
      workerId = std::this_thread::get_id();
      return 6 * 7;
    });
    resumedId = std::this_thread::get_id();
  };
  // The captures live in the closure r, not in the coroutine, so r must outlive the task.
  Task<void> t = r();
  RunUntilDone(f, t);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(result, 42);
  EXPECT_NE(workerId, mainId);
  EXPECT_EQ(resumedId, mainId);
}

TEST(Workers, AFailureOnAWorkerReachesTheAwaiter) {
  EngineFixture f;
  Task<int> t = RunOnWorker([]() -> int { throw std::runtime_error("decode failed"); });
  RunUntilDone(f, t);
  ASSERT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), std::runtime_error);
}

TEST(Workers, WhatADrainedResultHoldsIsFreedOnceItHasRun) {
  // Results come back holding their pictures; a batch of them must not hold every one until the
  // last has run.
  auto picture = std::make_shared<int>(1);
  std::weak_ptr<int> seen = picture;
  bool freedBeforeTheNext = false;
  auto& q = engine::MainThreadQueue::Instance();
  // Empties the shared queue first, so that the later count of 2 covers just these posts.
  q.Drain();
  q.Post([held = std::move(picture)] { EXPECT_EQ(*held, 1); });
  q.Post([&] { freedBeforeTheNext = seen.expired(); });
  EXPECT_EQ(q.Drain(), 2);
  EXPECT_TRUE(freedBeforeTheNext);
}
