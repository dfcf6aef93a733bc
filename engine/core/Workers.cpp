#include "engine/core/Workers.h"

#include <SDL.h>

#include <algorithm>
#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {
namespace {

// The processors this process may run on: a process held to one core (a phone's little core, a
// container) that started a worker for every core of the machine would have them all decoding
// pictures at once, each with its buffers, for no gain in speed.
unsigned UsableProcessors() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return unsigned(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

MainThreadQueue& MainThreadQueue::Instance() {
  static MainThreadQueue q;
  return q;
}

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(mutex_);
    now.swap(items_);
  }
  // Each function goes as soon as it has run: what it holds (a decoded picture now uploaded)
  // is freed then, not after the whole batch, which at a warm start is every picture at once.
  for (auto& fn : now) {
    fn();
    fn = nullptr;
  }
  return int(now.size());
}

WorkerPool& WorkerPool::Instance() {
  // Jobs post their results to the main thread's queue up to the pool's last moment: the queue
  // is made first so that it is destroyed after the pool has joined its threads at exit.
  MainThreadQueue::Instance();
  // Leave a core for the main thread; at least two workers so one slow job does not stall others.
  static WorkerPool pool(std::max(2u, UsableProcessors() - 1));
  return pool;
}

WorkerPool::WorkerPool(unsigned threads) {
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) {
        // SDL keeps per-thread state (its error text) that it frees only on its own threads.
        lock.unlock();
        SDL_TLSCleanup();
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
    }
    job();
    {
      std::lock_guard lock(mutex_);
      --running_;
      ++finished_;
    }
    idle_.notify_all();
  }
}

void WorkerPool::GiveWay(std::chrono::microseconds most) {
  std::unique_lock lock(mutex_);
  if (jobs_.empty() && running_ == 0) return;
  const int before = finished_;
  idle_.wait_for(lock, most, [&] { return finished_ != before || stopping_; });
}

void WorkerPool::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

}  // namespace engine
