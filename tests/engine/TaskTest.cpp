#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Task.h"

using namespace engine;

namespace {

struct Loop {
  Time time;
  Scheduler scheduler{time};
  void Frame(Micros d = 16'667) {
    int steps = time.BeginFrame(d);
    for (int i = 0; i < steps; ++i) {
      time.AdvanceFixedStep();
      scheduler.RunFixedStep();
    }
    scheduler.RunStream();
    scheduler.RunCoroutines();
    scheduler.RunTimers();
  }
  ~Loop() { CancelAllSuspendedTasks(); }
};

Task<int> Twice(int& trace) {
  trace = 1;
  co_await NextFrame();
  trace = 2;
  co_return 21 * 2;
}

}  // namespace

TEST(Task, StartsEagerlyAndResumesNextFrame) {
  Loop loop;
  int trace = 0;
  Task<int> t = Twice(trace);
  EXPECT_EQ(trace, 1);
  EXPECT_FALSE(t.IsDone());
  loop.Frame();
  EXPECT_EQ(trace, 2);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(t.Result(), 42);
}
