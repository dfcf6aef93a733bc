#pragma once

#include <memory>

#include "engine/core/Instances.h"

namespace game {

// One instance of a plain service, made on first use. Reached only from the main thread, so
// there is no locking. Every instance registers its reset, so a test can start a fresh game.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!Slot()) Set(std::make_unique<T>());
    return *Slot();
  }
  // Replaces the instance (tests put a prepared one in place).
  static void SetInstance(std::unique_ptr<T> instance) { Set(std::move(instance)); }
  static bool HasInstance() { return Slot() != nullptr; }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    return slot;
  }
  static void Set(std::unique_ptr<T> instance) {
    Slot() = std::move(instance);
    engine::InstanceRegistry::Register(&Slot(), [] { Slot().reset(); });
  }
};

}  // namespace game
