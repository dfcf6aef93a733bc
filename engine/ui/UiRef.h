#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

// A non-owning pointer to a component elsewhere in the UI tree (a slider's handle, a scroll
// view's content) that turns null once that component's node is gone. Set it to a component of
// a node below its user, which is never removed on its own while that node lives.
template <class T>
class UiRef {
 public:
  void Set(T* target) {
    ptr_ = target;
    life_ = target ? target->GetNode().Lifetime() : std::weak_ptr<void>{};
  }
  T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
