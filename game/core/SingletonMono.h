#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/core/Instances.h"
#include "game/core/TypeName.h"

namespace game {

// One instance of a scene-object service. Asked for when none is known, it takes the first T in
// the loaded scenes; when there is none at all it makes a scene object named after the type with
// a T on it (two or more found: the first is used, none is made). The slot forgets an instance
// whose object has been destroyed.
template <class T>
class SingletonMono {
 public:
  static T& Instance() {
    if (T* found = Find()) return *found;
    engine::Node& node = engine::Engine::Current().Scenes().Active().CreateNode(ShortTypeName<T>());
    Store(node.AddComponent<T>());
    return *Slot().instance;
  }
  static void SetInstance(T* instance) {
    if (instance)
      Store(*instance);
    else
      Slot() = {};
  }
  // Whether an instance is known already. A guard for teardown paths, where nothing may be made
  // or looked up; it is false for a scene object nobody has asked for yet (use Find for that).
  static bool HasInstance() { return Alive(Slot()); }
  // The instance if the loaded scenes hold one, looked up when none is known yet; never makes one.
  static T* Find() {
    if (!Alive(Slot())) {
      bool found = false;
      engine::Engine::Current().Scenes().Visit([&](engine::Node& n) {
        if (found) return;
        for (T* t : n.GetComponents<T>())
          if (!t->GetNode().IsDestroyPending()) {
            Store(*t);
            found = true;
            break;
          }
      });
      if (!found) return nullptr;
    }
    return Slot().instance;
  }

 private:
  struct State {
    T* instance = nullptr;
    std::weak_ptr<void> life;
  };
  static State& Slot() {
    static State s;
    return s;
  }
  static bool Alive(const State& s) { return s.instance && !s.life.expired(); }
  static void Store(T& t) {
    Slot() = {&t, t.GetNode().Lifetime()};
    engine::InstanceRegistry::Register(&Slot(), [] { Slot() = {}; });
  }
};

}  // namespace game
