#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {

// The newest of a series of loads for one holder, handed over only while the holder lives.
// Starting a load drops the wait for the one before, so an older load that finishes late never
// lands over a newer result; ending the holder (or Cancel) drops the wait, so a load finishing
// after its holder went touches nothing. A result meant for something the holder does not own
// (a renderer on another node, say) also names that target's lifetime and is dropped if the
// target has gone by then.
//
// A load already finished is handed over at once, in the same call. A failure goes to `fail`
// under the same rules; a cancelled load is dropped in silence. `apply` may start the next load
// on this same object.
template <class T>
class LatestLoad {
 public:
  using Apply = std::function<void(T)>;
  using Fail = std::function<void(const std::exception&)>;

  LatestLoad() = default;
  ~LatestLoad() { Cancel(); }
  LatestLoad(const LatestLoad&) = delete;
  LatestLoad& operator=(const LatestLoad&) = delete;

  void Start(Task<T> load, Apply apply, Fail fail) {
    Begin(std::move(load), std::nullopt, std::move(apply), std::move(fail));
  }
  void Start(Task<T> load, std::weak_ptr<void> target, Apply apply, Fail fail) {
    Begin(std::move(load), std::move(target), std::move(apply), std::move(fail));
  }
  void Cancel() { pending_.Dispose(); }
  // A load is on its way and would still be handed over.
  bool IsPending() const { return pending_.IsActive(); }

 private:
  using Target = std::optional<std::weak_ptr<void>>;

  void Begin(Task<T> load, Target target, Apply apply, Fail fail) {
    Cancel();
    if (load.IsDone()) {
      Hand(load, target, apply, fail);
      return;
    }
    // One handle that both cancels the wait and goes inactive once the result is handed over,
    // so that a Cancel from inside `apply` does not cancel the routine running it.
    auto wait = std::make_shared<Handle>();
    pending_ = Handle::Make([wait] { wait->Dispose(); });
    *wait = Wait(std::move(load), std::move(target), std::move(apply), std::move(fail), pending_)
                .Detach();
  }

  static bool Gone(const Target& target) { return target && target->expired(); }

  static void Hand(const Task<T>& load, const Target& target, const Apply& apply,
                   const Fail& fail) {
    if (load.IsCancelled() || Gone(target)) return;
    if (std::exception_ptr error = load.Error())
      Report(error, fail);
    else
      apply(load.Result());
  }

  static void Report(const std::exception_ptr& error, const Fail& fail) {
    try {
      std::rethrow_exception(error);
    } catch (const TaskCancelled&) {
    } catch (const std::exception& e) {
      fail(e);
    } catch (...) {
      fail(std::runtime_error("unknown error"));
    }
  }

  // Nothing here touches the LatestLoad: it may be gone by the time the load finishes.
  static Task<void> Wait(Task<T> load, Target target, Apply apply, Fail fail, Handle pending) {
    std::exception_ptr error;
    std::optional<T> value;
    try {
      T got = co_await load;
      value.emplace(std::move(got));
    } catch (...) {
      error = std::current_exception();
    }
    pending.MarkFinished();
    if (Gone(target)) co_return;
    if (error)
      Report(error, fail);
    else
      apply(std::move(*value));
  }

  Handle pending_;
};

}  // namespace engine
