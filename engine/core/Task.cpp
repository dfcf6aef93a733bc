#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace detail {
namespace {
std::string Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}
bool IsCancellation(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const TaskCancelled&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Every live state, so that shutdown can cancel routines parked anywhere.
std::vector<TaskStateBase*>& Registry() {
  static std::vector<TaskStateBase*> r;
  return r;
}

// The routines whose bodies are running, innermost last: a routine resumed from inside another
// (a task it awaited finished, a source it waited on was set) runs on top of it.
std::vector<TaskStateBase*>& Running() {
  static std::vector<TaskStateBase*> r;
  return r;
}
}  // namespace

TaskStateBase::TaskStateBase() {
  Registry().push_back(this);
}

TaskStateBase::~TaskStateBase() {
  std::erase(Registry(), this);
  if (running) std::erase(Running(), this);
  LogIfUnobserved();
}

void TaskStateBase::Enter() {
  if (running) return;
  running = true;
  Running().push_back(this);
}

void TaskStateBase::Leave() {
  if (!running) return;
  running = false;
  auto& r = Running();
  if (!r.empty() && r.back() == this)
    r.pop_back();
  else
    std::erase(r, this);
}

TaskStateBase* RunningRoutine() {
  return Running().empty() ? nullptr : Running().back();
}

void LogChildWithoutParent() {
  Log::Error("AsChild called outside a routine: the routine is bound to nothing");
}

void TaskStateBase::AdoptChild(std::shared_ptr<TaskStateBase> child) {
  if (child.get() == this) return;
  if (children.size() >= pruneChildrenAt) {
    std::erase_if(children, [](const std::weak_ptr<TaskStateBase>& c) {
      auto s = c.lock();
      return !s || s->done;
    });
    pruneChildrenAt = std::max<std::size_t>(16, children.size() * 2);
  }
  children.push_back(child);
}

void TaskStateBase::LogIfUnobserved() {
  if (!error || errorObserved) return;
  errorObserved = true;
  if (IsCancellation(error)) return;  // a cancel is asked for, not a failure
  Log::Error(Describe(error));
}

void TaskStateBase::Finish() {
  done = true;
  for (auto& weak : detachHandles)
    if (auto h = weak.lock()) h->active = false;
  detachHandles.clear();
  // Children go before anyone waiting hears of the end, so none of them runs on past it.
  auto kids = std::move(children);
  children.clear();
  for (auto& weak : kids)
    if (auto child = weak.lock()) child->Cancel();
  if (detached) LogIfUnobserved();
  auto waiting = std::move(continuations);
  continuations.clear();
  for (auto& [id, h] : waiting) h.resume();
}

void TaskStateBase::Cancel() {
  if (done) return;
  if (running) {
    cancelRequested = true;
    return;
  }
  if (frame) CancelSuspended(shared_from_this(), frame);
}

void CancelSuspended(std::shared_ptr<TaskStateBase> state, std::coroutine_handle<> h) {
  state->frame = nullptr;
  state->Leave();
  h.destroy();
  state->cancelled = true;
  state->error = std::make_exception_ptr(TaskCancelled());
  state->Finish();
}

void TaskStateBase::Detach() {
  detached = true;
  if (done) LogIfUnobserved();
}

}  // namespace detail

int CancelAllSuspendedTasks() {
  int cancelled = 0;
  // Cancelling one may resume others that park again; the bound stops a routine that swallows
  // its cancellation and waits forever.
  for (int guard = 0; guard < 100000; ++guard) {
    detail::TaskStateBase* victim = nullptr;
    for (auto* s : detail::Registry())
      if (!s->done && !s->running && s->frame) {
        victim = s;
        break;
      }
    if (!victim) break;
    victim->Cancel();
    ++cancelled;
  }
  return cancelled;
}

Task<void> CompletedTask() {
  auto s = std::make_shared<detail::TaskState<void>>();
  s->done = true;
  return Task<void>(std::move(s));
}

WaitAwaiter::~WaitAwaiter() {
  if (token_) token_->cancelled = true;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
  token_ = std::make_shared<Scheduler::WaitToken>();
  Scheduler& s = Scheduler::Current();
  s.Suspend(h, token_, kind_, delay_, timeKind_);
}

WaitAwaiter NextFrame() {
  return {Scheduler::WaitKind::NextFrame, 0, TimeKind::Scaled};
}

WaitAwaiter WaitSeconds(double seconds, TimeKind kind) {
  return {Scheduler::WaitKind::Seconds, SecondsToMicros(seconds), kind};
}

WaitAwaiter NextFixedStep() {
  return {Scheduler::WaitKind::FixedStep, 0, TimeKind::Scaled};
}

}  // namespace engine
