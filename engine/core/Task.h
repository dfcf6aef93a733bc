#pragma once

// Coroutines for the game's asynchronous work.
//
// Design:
// - A Task<T> starts eagerly: calling the coroutine runs it to its first suspension.
// - Task<T> is a shared handle to the routine's state (result, error, waiting continuations).
//   Dropping every copy does not stop the routine: a suspended routine is owned by whatever it
//   waits on, and its frame frees itself when it finishes.
// - Awaiting a finished task continues at once, in the same frame.
// - Cancel() (or the Handle from Detach()) destroys a suspended routine's frame: its locals are
//   destroyed, the awaiter it was parked on unregisters, and whoever awaits the task gets
//   TaskCancelled. A routine that cancels itself stops at its next co_await.
// - AsChild ties a routine to the routine running when it is called: the child is cancelled when
//   its parent ends, however the parent ends. Components bind routines to their own life with
//   Component::StartRoutine; together the two keep a routine from outliving what it works on.
// - A failure nobody can observe is logged as an error: at once for a detached routine,
//   otherwise when the last copy of an unawaited failed task goes away.
// - Every resume happens on the main thread, from the scheduler's coroutine phase or from the
//   completion of an awaited task.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"

namespace engine {

struct TaskCancelled : std::runtime_error {
  TaskCancelled() : std::runtime_error("task cancelled") {}
};

template <class T = void>
class Task;

namespace detail {

struct TaskStateBase : std::enable_shared_from_this<TaskStateBase> {
  bool done = false;
  bool cancelled = false;
  bool detached = false;
  bool running = false;
  bool cancelRequested = false;
  bool errorObserved = false;
  std::exception_ptr error;
  std::coroutine_handle<> frame;
  std::vector<std::pair<std::uint64_t, std::coroutine_handle<>>> continuations;
  std::uint64_t nextContinuationId = 0;
  // The states of the handles Detach gave out: they stop being active when the task ends.
  std::vector<std::weak_ptr<HandleState>> detachHandles;
  // Routines tied to this one with AsChild: cancelled when it ends.
  std::vector<std::weak_ptr<TaskStateBase>> children;
  std::size_t pruneChildrenAt = 16;

  TaskStateBase();
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  virtual ~TaskStateBase();

  // Marks the task finished, cancels its children and resumes everyone waiting on it.
  void Finish();
  void Cancel();
  void Detach();
  void LogIfUnobserved();
  void AdoptChild(std::shared_ptr<TaskStateBase> child);
  // The routine's body starts or resumes running, or stops (suspended or finished): keeps the
  // record of which routine runs now, which AsChild reads.
  void Enter();
  void Leave();
};

// The routine whose body is running now (the innermost one), or null outside every routine.
TaskStateBase* RunningRoutine();

void LogChildWithoutParent();

// Destroys a suspended routine's frame and finishes its state as cancelled.
void CancelSuspended(std::shared_ptr<TaskStateBase> state, std::coroutine_handle<> h);

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Wraps every awaiter a task's body uses, to track whether the routine is suspended and to honour
// a cancel requested while it was running.
template <class A>
class GuardedAwaiter {
 public:
  GuardedAwaiter(A inner, TaskStateBase* state) : inner_(std::move(inner)), state_(state) {}
  bool await_ready() {
    if (state_->cancelRequested) return false;
    return inner_.await_ready();
  }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) {
    if (state_->cancelRequested) {
      // Destroys this awaiter with the frame: nothing here is touched afterwards.
      CancelSuspended(h.promise().state, h);
      return true;
    }
    state_->Leave();
    using R = decltype(inner_.await_suspend(h));
    if constexpr (std::is_void_v<R>) {
      inner_.await_suspend(h);
      return true;
    } else if constexpr (std::is_same_v<R, bool>) {
      bool suspended = inner_.await_suspend(h);
      if (!suspended) state_->Enter();
      return suspended;
    } else {
      static_assert(std::is_same_v<R, bool>, "symmetric transfer awaiters are not supported");
    }
  }
  decltype(auto) await_resume() {
    state_->Enter();
    return inner_.await_resume();
  }

 private:
  A inner_;
  TaskStateBase* state_;
};

template <class A>
auto GetAwaiter(A&& a) {
  if constexpr (requires { std::forward<A>(a).operator co_await(); })
    return std::forward<A>(a).operator co_await();
  else
    return std::forward<A>(a);
}

struct FinalAwaiter {
  FinalAwaiter() = default;
  bool await_ready() noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) noexcept {
    std::shared_ptr<TaskStateBase> state = h.promise().state;  // outlives the frame
    state->frame = nullptr;
    state->Leave();
    h.destroy();
    state->Finish();
  }
  void await_resume() noexcept {}
};

template <class T>
struct PromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  std::suspend_never initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->error = std::current_exception(); }

  template <class A>
  auto await_transform(A&& a) {
    using Inner = decltype(GetAwaiter(std::forward<A>(a)));
    return GuardedAwaiter<Inner>(GetAwaiter(std::forward<A>(a)), state.get());
  }
};

template <class T>
struct Promise : PromiseBase<T> {
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& v) {
    this->state->value.emplace(std::forward<U>(v));
  }
};
template <>
struct Promise<void> : PromiseBase<void> {
  Task<void> get_return_object();
  void return_void() {}
};

// Awaits a task: parks the awaiting routine as a continuation, removing it again if the
// awaiting routine is destroyed first.
template <class T>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<TaskState<T>> s) : state_(std::move(s)) {}
  TaskAwaiter(TaskAwaiter&& o) noexcept
      : state_(std::move(o.state_)), id_(o.id_), parked_(std::exchange(o.parked_, false)) {}
  TaskAwaiter(const TaskAwaiter&) = delete;
  ~TaskAwaiter() {
    if (parked_ && state_)
      std::erase_if(state_->continuations, [&](auto& c) { return c.first == id_; });
  }
  bool await_ready() const { return state_->done; }
  void await_suspend(std::coroutine_handle<> h) {
    id_ = state_->nextContinuationId++;
    state_->continuations.emplace_back(id_, h);
    parked_ = true;
  }
  T await_resume() {
    parked_ = false;
    state_->errorObserved = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return *state_->value;
  }

 private:
  std::shared_ptr<TaskState<T>> state_;
  std::uint64_t id_ = 0;
  bool parked_ = false;
};

}  // namespace detail

template <class T>
class Task {
 public:
  using promise_type = detail::Promise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}

  bool IsValid() const { return state_ != nullptr; }
  bool IsDone() const { return state_ && state_->done; }
  bool IsFaulted() const { return state_ && state_->done && state_->error && !state_->cancelled; }
  bool IsCancelled() const { return state_ && state_->cancelled; }
  // The failure of a finished task; reading it counts as handling it.
  std::exception_ptr Error() const {
    if (!state_) return nullptr;
    state_->errorObserved = true;
    return state_->error;
  }
  // The result of a finished task; rethrows its failure.
  decltype(auto) Result() const {
    if (!IsDone()) throw std::logic_error("task has not finished");
    state_->errorObserved = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }

  void Cancel() const {
    if (state_) state_->Cancel();
  }
  // Lets the routine run on its own: its failure is logged. The handle cancels it.
  Handle Detach() const {
    if (!state_) return {};
    state_->Detach();
    std::weak_ptr<detail::TaskState<T>> weak = state_;
    Handle h = Handle::Make([weak] {
      if (auto s = weak.lock()) s->Cancel();
    });
    if (state_->done)
      h.MarkFinished();
    else
      state_->detachHandles.push_back(h.State());
    return h;
  }

  detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(state_); }

 private:
  template <class U>
  friend Task<U> AsChild(Task<U> child);

  std::shared_ptr<detail::TaskState<T>> state_;
};

// Ties a routine to the routine running now: the child is cancelled when its parent ends
// (finishes, fails or is cancelled, its owner's end included), so work a routine sets going
// cannot outlive it. Returns the same task, to await or to let run; a child that fails with
// nobody awaiting it is logged. Called outside every routine it binds nothing and says so.
template <class U>
Task<U> AsChild(Task<U> child) {
  if (child.state_ && !child.state_->done) {
    if (detail::TaskStateBase* parent = detail::RunningRoutine())
      parent->AdoptChild(child.state_);
    else
      detail::LogChildWithoutParent();
  }
  return child;
}

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
  this->state->frame = std::coroutine_handle<Promise<T>>::from_promise(*this);
  this->state->Enter();
  return Task<T>(this->state);
}
inline Task<void> Promise<void>::get_return_object() {
  this->state->frame = std::coroutine_handle<Promise<void>>::from_promise(*this);
  this->state->Enter();
  return Task<void>(this->state);
}
}  // namespace detail

// A task that is already finished with a value (for loads served from a cache).
template <class T>
Task<T> FromResult(T value) {
  auto s = std::make_shared<detail::TaskState<T>>();
  s->value.emplace(std::move(value));
  s->done = true;
  return Task<T>(std::move(s));
}
Task<void> CompletedTask();

// The producing side of a task finished by a callback rather than a coroutine body.
template <class T = void>
class TaskSource {
 public:
  Task<T> GetTask() const { return Task<T>(state_); }
  bool IsDone() const { return state_->done; }
  template <class U = T>
  requires(!std::is_void_v<U>) void SetResult(U value) {
    if (state_->done) return;
    state_->value.emplace(std::move(value));
    state_->Finish();
  }
  void SetResult() requires std::is_void_v<T> {
    if (!state_->done) state_->Finish();
  }
  void SetError(std::exception_ptr e) {
    if (state_->done) return;
    state_->error = std::move(e);
    state_->Finish();
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_ = std::make_shared<detail::TaskState<T>>();
};

// Awaiters. Each parks the routine in the current scheduler; destroying the routine while parked
// takes it off the queue. (They have constructors: g++ 12 double-destroys members of aggregate
// awaiters built in a co_await expression.)
class WaitAwaiter {
 public:
  WaitAwaiter(Scheduler::WaitKind kind, Micros delay, TimeKind timeKind)
      : kind_(kind), delay_(delay), timeKind_(timeKind) {}
  WaitAwaiter(WaitAwaiter&&) = default;
  ~WaitAwaiter();
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() noexcept { token_.reset(); }

 private:
  Scheduler::WaitKind kind_;
  Micros delay_;
  TimeKind timeKind_;
  std::shared_ptr<Scheduler::WaitToken> token_;
};

// Resumes in the next frame's coroutine phase.
WaitAwaiter NextFrame();
// Resumes in the first frame at least this many seconds later (never the same frame).
WaitAwaiter WaitSeconds(double seconds, TimeKind kind = TimeKind::Scaled);
inline WaitAwaiter WaitRealSeconds(double seconds) {
  return WaitSeconds(seconds, TimeKind::Real);
}
// Resumes in the next fixed step.
WaitAwaiter NextFixedStep();

// Cancels every suspended routine; the engine calls it when it shuts down so that no coroutine
// frame outlives it. Returns how many were cancelled.
int CancelAllSuspendedTasks();

}  // namespace engine
