/*
 * Ends a handle by marking its shared state inactive before running the callback, so a Dispose
 * from inside the callback does nothing, and lets a bag do this for its handles together.
 */
#include "engine/core/Handle.h"

#include <algorithm>

namespace engine {

void Handle::Dispose() const {
  if (!state_ || !state_->active) return;
  state_->active = false;
  // Moved out first: the callback may drop the last reference to what holds it.
  auto fn = std::move(state_->onDispose);
  state_->onDispose = nullptr;
  if (fn) fn();
}

Handle Handle::Make(std::function<void()> onDispose) {
  auto s = std::make_shared<detail::HandleState>();
  s->onDispose = std::move(onDispose);
  return Handle(std::move(s));
}

void HandleBag::Add(Handle h) {
  if (handles_.size() >= pruneAt_) {
    std::erase_if(handles_, [](const Handle& k) { return !k.IsActive(); });
    // The threshold doubles with the survivors, so pruning stays rare: 40 active handles put it at
    // 80.
    pruneAt_ = std::max<std::size_t>(16, handles_.size() * 2);
  }
  handles_.push_back(std::move(h));
}

bool HandleBag::AnyActive() const {
  return std::any_of(handles_.begin(), handles_.end(),
                     [](const Handle& h) { return h.IsActive(); });
}

void HandleBag::Clear() {
  // Emptied first, so a callback that adds to the bag does not disturb this loop.
  auto hs = std::move(handles_);
  handles_.clear();
  for (auto& h : hs) h.Dispose();
}

}  // namespace engine
