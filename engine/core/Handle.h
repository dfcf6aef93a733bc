#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct HandleState {
  bool active = true;
  std::function<void()> onDispose;
};
}  // namespace detail

// A cancellation handle for a timer, stream subscription, tween or routine. Copies share one
// state. Dispose() stops what it stands for; dropping every copy does not.
class Handle {
 public:
  Handle() = default;
  explicit Handle(std::shared_ptr<detail::HandleState> s) : state_(std::move(s)) {}

  void Dispose() const;
  // True while the thing it stands for can still run (not disposed, not finished).
  bool IsActive() const { return state_ && state_->active; }
  bool IsEmpty() const { return !state_; }

  // For owners: makes a live state, and marks one finished without running onDispose.
  static Handle Make(std::function<void()> onDispose = {});
  void MarkFinished() const {
    if (state_) state_->active = false;
  }
  const std::shared_ptr<detail::HandleState>& State() const { return state_; }

 private:
  std::shared_ptr<detail::HandleState> state_;
};

// Disposes every handle it was given when it is destroyed or cleared: for objects that own
// several subscriptions and must stop them all when they go away.
class HandleBag {
 public:
  HandleBag() = default;
  HandleBag(const HandleBag&) = delete;
  HandleBag& operator=(const HandleBag&) = delete;
  ~HandleBag() { Clear(); }
  // Handles that already finished are dropped as the bag grows, so a long-lived owner adding
  // one per action keeps only what can still run.
  void Add(Handle h);
  void Clear();
  std::size_t Size() const { return handles_.size(); }
  // Whether one of them can still run.
  bool AnyActive() const;

 private:
  std::vector<Handle> handles_;
  std::size_t pruneAt_ = 16;
};

}  // namespace engine
