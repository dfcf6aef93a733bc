#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

// An observer list: listeners are called in the order they connected; disposing the handle
// disconnects. Listeners connected during an Emit hear the next one.
template <class... Args>
class Signal {
 public:
  Handle Connect(std::function<void(Args...)> fn) {
    auto e = std::make_shared<Entry>(Entry{std::move(fn), Handle::Make()});
    entries_.push_back(e);
    return e->handle;
  }
  // Those connected when it starts hear it; one connected meanwhile hears the next. It runs
  // every frame for some signals, so it walks the list in place rather than copying it.
  void Emit(Args... args) {
    const std::size_t count = entries_.size();
    ++emitting_;
    for (std::size_t i = 0; i < count; ++i) {
      std::shared_ptr<Entry> e = entries_[i];  // the list may grow under the call
      if (e->handle.IsActive()) e->fn(args...);
    }
    // Disconnected entries go once no emission is walking the list.
    if (--emitting_ == 0) std::erase_if(entries_, [](auto& e) { return !e->handle.IsActive(); });
  }
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::function<void(Args...)> fn;
    Handle handle;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int emitting_ = 0;
};

}  // namespace engine
