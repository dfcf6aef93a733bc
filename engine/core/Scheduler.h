#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"

namespace engine {

// The per-frame stream, fixed-step stream, one-shot and repeating timers, and the queues of
// suspended coroutines. Everything runs on the main thread.
//
// Rules every entry follows:
// - an entry added while the scheduler is running starts from the next frame (or fixed step);
// - a disposed entry never runs again, even when it is disposed in the frame it was due;
// - within a phase, entries run in the order they were added (timers: by due time, then order).
class Scheduler {
 public:
  explicit Scheduler(const Time& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler of the running engine; coroutine awaiters use it.
  static Scheduler& Current();
  static bool HasCurrent();

  Handle EveryFrame(std::function<void()> fn);
  Handle EveryFixedStep(std::function<void()> fn);
  // Calls fn once after the given seconds of scaled or real time.
  Handle After(double seconds, std::function<void()> fn, TimeKind kind = TimeKind::Scaled);
  // Calls fn every period seconds, first after firstDelay; at most once per frame.
  Handle Every(double firstDelay, double period, std::function<void()> fn,
               TimeKind kind = TimeKind::Scaled);
  Handle Every(double period, std::function<void()> fn, TimeKind kind = TimeKind::Scaled) {
    return Every(period, period, std::move(fn), kind);
  }

  // Frame phases, called by the engine in its fixed order.
  void RunFixedStep();
  void RunStream();
  void RunCoroutines();
  void RunTimers();

  // Coroutine support: resumes h later (after delay for Seconds) unless token->cancelled is set
  // first.
  struct WaitToken {
    bool cancelled = false;
  };
  enum class WaitKind { NextFrame, Seconds, FixedStep };
  void Suspend(std::coroutine_handle<> h, std::shared_ptr<WaitToken> token, WaitKind kind,
               Micros delay = 0, TimeKind timeKind = TimeKind::Scaled);

 private:
  struct StreamEntry {
    std::function<void()> fn;
    Handle handle;
  };
  struct TimerEntry {
    Micros due;
    Micros period;  // 0 for one-shot
    std::uint64_t seq;
    std::uint64_t addedFrame;
    std::shared_ptr<std::function<void()>> fn;
    Handle handle;
  };
  struct Waiter {
    std::coroutine_handle<> h;
    std::shared_ptr<WaitToken> token;
    WaitKind kind;
    Micros due;
    TimeKind timeKind;
    std::uint64_t addedFrame;
    std::uint64_t addedFixed;
  };

  Handle AddStream(std::vector<std::shared_ptr<StreamEntry>>& list, std::function<void()> fn);
  void RunList(std::vector<std::shared_ptr<StreamEntry>>& list);
  void RunTimerHeap(std::vector<TimerEntry>& heap, TimeKind kind);

  const Time& time_;
  std::vector<std::shared_ptr<StreamEntry>> stream_, fixedStream_;
  std::vector<TimerEntry> scaledTimers_, realTimers_;
  std::vector<Waiter> waiters_, fixedWaiters_;
  std::uint64_t seq_ = 0;
  std::uint64_t fixedSteps_ = 0;
  Scheduler* previous_ = nullptr;
};

}  // namespace engine
