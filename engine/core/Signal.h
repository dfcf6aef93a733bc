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
  void Emit(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (e->handle.IsActive()) e->fn(args...);
    std::erase_if(entries_, [](auto& e) { return !e->handle.IsActive(); });
  }
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::function<void(Args...)> fn;
    Handle handle;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
