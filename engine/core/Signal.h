#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

// An observer list: listeners are called in the order they connected; disposing the handle
// disconnects. A listener connected during an Emit hears the next one; one disconnected during
// an Emit is not called afterwards in it.
//
// An object may connect one of its members instead of a function: it is then connected once
// (connecting it again while it is connected changes nothing) and disconnected by naming it, so
// that an observer can leave without keeping its handle. It is known by the pointer it connected
// with, so it leaves with the same pointer.
template <class... Args>
class Signal {
 public:
  Handle Connect(std::function<void(Args...)> fn) { return Add(nullptr, std::move(fn)); }

  template <class T, class Member>
  Handle Connect(T* object, Member member) {
    if (!object) return {};
    if (Entry* e = Find(object)) return e->handle;
    return Add(object, [object, member](Args... args) { std::invoke(member, object, args...); });
  }
  // Nothing happens for an object that is not connected.
  void Disconnect(const void* object) {
    Entry* e = Find(object);
    if (!e) return;
    e->handle.Dispose();
    if (emitting_ == 0) Prune();
  }
  bool IsConnected(const void* object) const { return Find(object) != nullptr; }

  // Those connected when it starts hear it; one connected meanwhile hears the next. It runs
  // every frame for some signals, so it walks the list in place rather than copying it.
  void Emit(Args... args) {
    const std::size_t count = entries_.size();
    ++emitting_;
    for (std::size_t i = 0; i < count; ++i) Call(i, args...);
    Done();
  }
  // The same, the last connected first.
  void EmitNewestFirst(Args... args) {
    ++emitting_;
    for (std::size_t i = entries_.size(); i-- > 0;) Call(i, args...);
    Done();
  }
  // The connections that are live.
  std::size_t Size() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                     [](const auto& e) { return e->handle.IsActive(); }));
  }

 private:
  struct Entry {
    std::function<void(Args...)> fn;
    Handle handle;
    const void* object;
  };

  Handle Add(const void* object, std::function<void(Args...)> fn) {
    // Handles disposed by their holders leave their entries behind until a walk: the list is
    // swept as it grows, so a signal that is seldom emitted does not keep every one it had.
    if (emitting_ == 0 && entries_.size() >= pruneAt_) {
      Prune();
      pruneAt_ = std::max<std::size_t>(16, entries_.size() * 2);
    }
    auto e = std::make_shared<Entry>(Entry{std::move(fn), Handle::Make(), object});
    entries_.push_back(e);
    return e->handle;
  }
  Entry* Find(const void* object) const {
    if (!object) return nullptr;
    for (const auto& e : entries_)
      if (e->object == object && e->handle.IsActive()) return e.get();
    return nullptr;
  }
  void Call(std::size_t i, Args&... args) {
    std::shared_ptr<Entry> e = entries_[i];  // the list may grow under the call
    if (e->handle.IsActive()) e->fn(args...);
  }
  // Disconnected entries go once no emission is walking the list.
  void Done() {
    if (--emitting_ == 0) Prune();
  }
  void Prune() {
    std::erase_if(entries_, [](auto& e) { return !e->handle.IsActive(); });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  int emitting_ = 0;
  std::size_t pruneAt_ = 16;
};

}  // namespace engine
