#include "engine/core/Scheduler.h"

#include "engine/core/Workers.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Scheduler* g_current = nullptr;

// Min-heap on (due, seq).
template <class E>
bool Later(const E& a, const E& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
}  // namespace

Scheduler::Scheduler(const Time& time) : time_(time), previous_(g_current) {
  g_current = this;
}

Scheduler::~Scheduler() {
  // Suspended coroutines are not resumed after the engine is gone; their frames are owned by their
  // tasks, which destroy them.
  g_current = previous_;
}

Scheduler& Scheduler::Current() {
  if (!g_current) throw std::logic_error("no scheduler is running");
  return *g_current;
}
bool Scheduler::HasCurrent() {
  return g_current != nullptr;
}

Handle Scheduler::AddStream(std::vector<std::shared_ptr<StreamEntry>>& list,
                            std::function<void()> fn) {
  auto e = std::make_shared<StreamEntry>();
  e->fn = std::move(fn);
  e->handle = Handle::Make();
  list.push_back(e);
  return e->handle;
}

Handle Scheduler::EveryFrame(std::function<void()> fn) {
  return AddStream(stream_, std::move(fn));
}
Handle Scheduler::EveryFixedStep(std::function<void()> fn) {
  return AddStream(fixedStream_, std::move(fn));
}

Handle Scheduler::After(double seconds, std::function<void()> fn, TimeKind kind) {
  return Every(seconds, 0, std::move(fn), kind);
}

Handle Scheduler::Every(double firstDelay, double period, std::function<void()> fn, TimeKind kind) {
  auto& heap = kind == TimeKind::Scaled ? scaledTimers_ : realTimers_;
  Micros delay = std::max<Micros>(0, SecondsToMicros(firstDelay));
  // A repeating timer needs a positive period, or it would fire every frame forever at once.
  Micros p = period > 0 ? std::max<Micros>(1, SecondsToMicros(period)) : 0;
  TimerEntry e{time_.Now(kind) + delay,
               p,
               seq_++,
               time_.FrameCount(),
               std::make_shared<std::function<void()>>(std::move(fn)),
               Handle::Make()};
  Handle h = e.handle;
  heap.push_back(std::move(e));
  std::push_heap(heap.begin(), heap.end(), Later<TimerEntry>);
  return h;
}

void Scheduler::RunList(std::vector<std::shared_ptr<StreamEntry>>& list) {
  const std::size_t count = list.size();  // entries added while running wait for the next tick
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    std::shared_ptr<StreamEntry> e = list[i];  // keeps the function alive while it runs
    if (e->handle.IsActive()) e->fn();
  }
  std::erase_if(list, [](const auto& e) { return !e->handle.IsActive(); });
}

void Scheduler::RunStream() {
  RunList(stream_);
}

void Scheduler::RunFixedStep() {
  ++fixedSteps_;
  RunList(fixedStream_);
  std::vector<Waiter> ready;
  std::erase_if(fixedWaiters_, [&](const Waiter& w) {
    if (w.token->cancelled) return true;
    if (w.addedFixed >= fixedSteps_) return false;
    ready.push_back(w);
    return true;
  });
  for (auto& w : ready)
    if (!w.token->cancelled) w.h.resume();
}

void Scheduler::RunCoroutines() {
  // Results from worker threads resume their routines first.
  MainThreadQueue::Instance().Drain();
  const std::uint64_t frame = time_.FrameCount();
  std::vector<Waiter> ready;
  std::erase_if(waiters_, [&](const Waiter& w) {
    if (w.token->cancelled) return true;
    if (w.addedFrame >= frame) return false;
    if (w.kind == WaitKind::Seconds && time_.Now(w.timeKind) < w.due) return false;
    ready.push_back(w);
    return true;
  });
  // Resumed in the order they suspended. A routine cancelled by one resumed earlier in this
  // loop has its token set and is skipped.
  for (auto& w : ready)
    if (!w.token->cancelled) w.h.resume();
}

void Scheduler::RunTimerHeap(std::vector<TimerEntry>& heap, TimeKind kind) {
  const Micros now = time_.Now(kind);
  const std::uint64_t frame = time_.FrameCount();
  std::vector<TimerEntry> due, later;
  while (!heap.empty() && heap.front().due <= now) {
    std::pop_heap(heap.begin(), heap.end(), Later<TimerEntry>);
    TimerEntry e = std::move(heap.back());
    heap.pop_back();
    if (!e.handle.IsActive()) continue;
    (e.addedFrame >= frame ? later : due).push_back(std::move(e));
  }
  for (auto& e : later) {
    heap.push_back(std::move(e));
    std::push_heap(heap.begin(), heap.end(), Later<TimerEntry>);
  }
  for (auto& e : due) {
    if (!e.handle.IsActive()) continue;  // disposed by a timer that fired before it
    if (e.period == 0) e.handle.MarkFinished();
    auto fn = e.fn;
    (*fn)();
    if (e.period > 0 && e.handle.IsActive()) {
      e.due += e.period;
      e.seq = seq_++;
      heap.push_back(std::move(e));
      std::push_heap(heap.begin(), heap.end(), Later<TimerEntry>);
    }
  }
}

void Scheduler::RunTimers() {
  RunTimerHeap(scaledTimers_, TimeKind::Scaled);
  RunTimerHeap(realTimers_, TimeKind::Real);
}

void Scheduler::Suspend(std::coroutine_handle<> h, std::shared_ptr<WaitToken> token, WaitKind kind,
                        Micros delay, TimeKind timeKind) {
  Micros due = kind == WaitKind::Seconds ? time_.Now(timeKind) + std::max<Micros>(0, delay) : 0;
  Waiter w{h, std::move(token), kind, due, timeKind, time_.FrameCount(), fixedSteps_};
  (kind == WaitKind::FixedStep ? fixedWaiters_ : waiters_).push_back(std::move(w));
}

}  // namespace engine
