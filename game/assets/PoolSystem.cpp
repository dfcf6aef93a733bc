/*
 * Keeps two books: idle objects queued per name in pools, and lent objects keyed by address in
 * outer. TakeIdle empties from the first, Remember writes the second, and Recover moves an object
 * from outer back to pools. Both books store a weak lifetime beside the raw pointer, and that
 * lifetime is checked before a stored pointer is followed.
 */
#include "game/assets/PoolSystem.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {
namespace {

// Two weak pointers share an owner when neither orders before the other, so this compares lives
// without locking them. An expired first argument is refused, even against itself.
bool SameLife(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
  return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

engine::Node* PoolSystem::TakeIdle(const std::string& objName) {
  auto it = pools.find(objName);
  if (it == pools.end()) return nullptr;
  auto& idle = it->second;
  while (!idle.empty()) {
    Held h = idle.front();
    // Popped before the check, so unusable entries leave the queue for good as the loop passes
    // them.
    idle.pop_front();
    // Destroyed while it waited, or about to be: never hand it out.
    if (!h.life.expired() && !h.node->IsDestroyPending()) return h.node;
  }
  return nullptr;
}

void PoolSystem::Remember(engine::Node& node, const std::string& objName) {
  outer.insert_or_assign(&node, Lent{objName, node.Lifetime()});
}

void PoolSystem::ForgetDeadLent() {
  std::erase_if(outer, [](const auto& entry) { return entry.second.life.expired(); });
}

void PoolSystem::LogNoComponent(const engine::Node& node, const char* type) {
  engine::Log::Error(fmt::format("{} has no component {}", node.Name(), type));
}

void PoolSystem::Recover(engine::Node* obj) {
  Recover(obj, false);
}

void PoolSystem::Recover(engine::Node* obj, bool active) {
  if (!obj) {
    engine::Log::Error("revover is not exist!!!");
    return;
  }
  auto it = outer.find(obj);
  const bool lent = it != outer.end() && SameLife(it->second.life, obj->Lifetime());
  if (lent) {
    // The name must be moved out before the erase, which destroys the entry holding it.
    std::string name = std::move(it->second.name);
    outer.erase(it);
    // One that is being destroyed goes anyway; only a living object waits for reuse.
    if (!obj->IsDestroyPending()) {
      obj->SetParent(&GetNode());
      pools[name].push_back({obj, obj->Lifetime()});
    }
  } else {
    if (it != outer.end()) outer.erase(it);  // a destroyed object's entry at the same address
    engine::Log::Error(fmt::format("{0} does not belong pool object", obj->Name()));
  }
  if (active)
    obj->SetLocalScale({0, 0, 0});
  else
    obj->SetActive(false);
}

int PoolSystem::IdleCount(const std::string& objName) const {
  auto it = pools.find(objName);
  if (it == pools.end()) return 0;
  int n = 0;
  for (const Held& h : it->second) n += !h.life.expired() && !h.node->IsDestroyPending();
  return n;
}

bool PoolSystem::IsHandedOut(const engine::Node* obj) const {
  if (!obj) return false;
  auto it = outer.find(obj);
  return it != outer.end() && SameLife(it->second.life, obj->Lifetime());
}

}  // namespace game
