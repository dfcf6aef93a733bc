#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Workers.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {
// Runs frames until the task is done; the bound only keeps a broken pool from hanging the run.
template <class T>
void FramesUntilDone(EngineFixture& f, const Task<T>& t) {
  for (int i = 0; i < 10000 && !t.IsDone(); ++i) {
    f.Frames(1);
    if (!t.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
}  // namespace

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
  Task<void> t = r();
  FramesUntilDone(f, t);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(result, 42);
  EXPECT_NE(workerId, mainId);
  EXPECT_EQ(resumedId, mainId);
}

TEST(Workers, AFailureOnAWorkerReachesTheAwaiter) {
  EngineFixture f;
  Task<int> t = RunOnWorker([]() -> int { throw std::runtime_error("decode failed"); });
  FramesUntilDone(f, t);
  ASSERT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), std::runtime_error);
}
