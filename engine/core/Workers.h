#pragma once

// Work off the main thread, results back on it. The main thread never waits on a worker: a
// routine awaits RunOnWorker and resumes in a later frame's coroutine phase, on the main thread.

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

// Functions posted from any thread, run on the main thread at the start of the coroutine phase.
class MainThreadQueue {
 public:
  static MainThreadQueue& Instance();
  void Post(std::function<void()> fn);
  // Runs what is queued now (not what those functions post); returns how many ran.
  int Drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> items_;
};

// A fixed set of worker threads; jobs run in the order posted, several at once.
class WorkerPool {
 public:
  static WorkerPool& Instance();
  explicit WorkerPool(unsigned threads);
  ~WorkerPool();
  void Post(std::function<void()> job);
  // Blocks until every job posted so far has finished (its result is then in the main thread's
  // queue): recordings and replays call it before each frame, so a load completes in the same
  // frame however fast the machine is, and a session replays frame for frame.
  void WaitIdle();
  // While jobs are queued or running, waits until one of them finishes, for `most` at the
  // longest; returns at once when there are none. A headless main thread with nothing to draw
  // calls it between frames, so that on one core it does not take the workers' time.
  void GiveWay(std::chrono::microseconds most);

 private:
  void Loop();
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  int running_ = 0;
  int finished_ = 0;  // jobs finished so far (wrapping is harmless: only a change is looked for)
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

namespace detail {
template <class T>
struct WorkerResult {
  std::optional<T> value;
  std::exception_ptr error;
};
template <>
struct WorkerResult<void> {
  bool value = false;
  std::exception_ptr error;
};
}  // namespace detail

// Runs fn on a worker thread; the task finishes on the main thread with fn's result or failure.
// fn must not touch main-thread state (the scene, textures, the engine).
template <class F>
auto RunOnWorker(F fn) -> Task<std::invoke_result_t<F>> {
  using T = std::invoke_result_t<F>;
  TaskSource<T> source;
  Task<T> task = source.GetTask();
  WorkerPool::Instance().Post([fn = std::move(fn), source]() mutable {
    auto result = std::make_shared<detail::WorkerResult<T>>();
    try {
      if constexpr (std::is_void_v<T>) {
        fn();
      } else {
        result->value.emplace(fn());
      }
    } catch (...) {
      result->error = std::current_exception();
    }
    // The source moves on so that its state is only ever released on the main thread.
    MainThreadQueue::Instance().Post([source = std::move(source), result]() mutable {
      if (result->error)
        source.SetError(result->error);
      else if constexpr (std::is_void_v<T>)
        source.SetResult();
      else
        source.SetResult(std::move(*result->value));
    });
  });
  return task;
}

}  // namespace engine
