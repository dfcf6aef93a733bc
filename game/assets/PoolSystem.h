#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/assets/Bundles.h"
#include "game/assets/ResourceStation.h"
#include "game/core/SingletonMono.h"

namespace game {

// Recycles scene objects made from templates: what comes and goes often (hamsters, runners,
// boxes, effects, floating amounts) is handed back here instead of destroyed, and waits hidden
// under the pool's own node for the next request of the same name. Pools are keyed by the
// object's name alone and only grow; they end with the scene.
//
// Objects are held with their node's lifetime, so one destroyed by someone else (or by the end of
// its scene) is dropped from the books rather than handed out again or mistaken for another
// object that later lives at the same address.
class PoolSystem : public engine::Component, public SingletonMono<PoolSystem> {
 public:
  // An idle object of that name, moved under parent and activated; a new instance when there is
  // none. T is a component of the object's root (or engine::Node for the object itself); null,
  // logged, when the object has no T.
  template <class T>
  engine::Task<T*> Get(eBundle bundle, std::string objName, std::string extension,
                       engine::Node* parent);
  // A new instance of the template under parent, booked as handed out under objName.
  template <class T>
  engine::Task<T*> NewLoad(eBundle bundle, std::string objName, std::string extension,
                           engine::Node* parent);

  // Takes a handed-out object back into its pool and deactivates it. An object the pool did not
  // hand out (or already took back) is logged and only deactivated.
  void Recover(engine::Node* obj);
  // As Recover; with active true the object stays active, scaled to zero, instead.
  void Recover(engine::Node* obj, bool active);

  // Idle objects of that name that could be handed out now.
  int IdleCount(const std::string& objName) const;
  bool IsHandedOut(const engine::Node* obj) const;

 private:
  struct Held {
    engine::Node* node;
    std::weak_ptr<void> life;
  };
  struct Lent {
    std::string name;
    std::weak_ptr<void> life;
  };

  // Removes and returns the first idle object that is still usable; null when there is none.
  engine::Node* TakeIdle(const std::string& objName);
  void Remember(engine::Node& node, const std::string& objName);
  void ForgetDeadLent();
  static void LogNoComponent(const engine::Node& node, const char* type);
  template <class T>
  static T* ComponentOf(engine::Node& node);

  std::map<std::string, std::deque<Held>> pools;
  std::map<const engine::Node*, Lent> outer;
};

template <class T>
T* PoolSystem::ComponentOf(engine::Node& node) {
  if constexpr (std::is_same_v<T, engine::Node>) {
    return &node;
  } else {
    T* component = node.GetComponent<T>();
    if (!component) LogNoComponent(node, typeid(T).name());
    return component;
  }
}

template <class T>
engine::Task<T*> PoolSystem::Get(eBundle bundle, std::string objName, std::string extension,
                                 engine::Node* parent) {
  pools.try_emplace(objName);
  engine::Node* idle = TakeIdle(objName);
  if (!idle) return NewLoad<T>(bundle, std::move(objName), std::move(extension), parent);
  idle->SetParent(parent);
  idle->SetActive(true);
  Remember(*idle, objName);
  return engine::FromResult(ComponentOf<T>(*idle));
}

template <class T>
engine::Task<T*> PoolSystem::NewLoad(eBundle bundle, std::string objName, std::string extension,
                                     engine::Node* parent) {
  (void)extension;  // instances always come from templates
  // The pool may be gone (its scene ended) by the time an uncached template has loaded.
  std::weak_ptr<void> poolAlive = GetNode().Lifetime();
  auto load = ResourceStation::LoadInstance(bundle, objName, parent);
  engine::Node* node = co_await load;
  if (!poolAlive.expired()) {
    ForgetDeadLent();
    Remember(*node, objName);
  }
  co_return ComponentOf<T>(*node);
}

}  // namespace game
