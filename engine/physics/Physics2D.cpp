#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <map>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct LiveCollider {
  BoxCollider2D* collider;
  Bounds2D box;
};

std::vector<LiveCollider> CollectLive(SceneManager& scenes) {
  std::vector<LiveCollider> out;
  scenes.Visit([&](Node& n) {
    for (auto& c : n.Components())
      if (auto* b = dynamic_cast<BoxCollider2D*>(c.get()); b && b->IsLive())
        out.push_back({b, b->WorldBounds()});
  });
  return out;
}

bool StillLive(const std::weak_ptr<void>& alive, const BoxCollider2D* c) {
  return !alive.expired() && c->IsLive();
}

// Tells every live trigger handler on self's node about other. A handler may destroy, disable or
// remove either collider, or remove a later handler: each call is checked against what is left.
void Notify(BoxCollider2D* self, BoxCollider2D* other, bool enter) {
  std::weak_ptr<void> selfAlive = self->Alive(), otherAlive = other->Alive();
  Node& node = self->GetNode();
  std::vector<Component*> handlers;
  for (auto& c : node.Components())
    if (dynamic_cast<ITriggerHandler*>(c.get())) handlers.push_back(c.get());
  for (Component* c : handlers) {
    if (!StillLive(selfAlive, self) || !StillLive(otherAlive, other)) return;
    const auto& now = node.Components();
    bool present = std::any_of(now.begin(), now.end(), [&](auto& p) { return p.get() == c; });
    if (!present || !c->IsActiveAndEnabled()) continue;
    auto* h = dynamic_cast<ITriggerHandler*>(c);
    if (enter)
      h->OnTriggerEnter2D(*other);
    else
      h->OnTriggerExit2D(*other);
  }
}

void NotifyPair(BoxCollider2D* a, BoxCollider2D* b, bool enter) {
  std::weak_ptr<void> aAlive = a->Alive(), bAlive = b->Alive();
  Notify(a, b, enter);
  if (StillLive(aAlive, a) && StillLive(bAlive, b)) Notify(b, a, enter);
}

}  // namespace

void Physics2D::Step(SceneManager& scenes) {
  std::vector<LiveCollider> live = CollectLive(scenes);

  // Work out every change first: handlers run afterwards and may move or destroy anything.
  std::set<PairKey> now;
  std::vector<std::pair<BoxCollider2D*, BoxCollider2D*>> entered;
  for (std::size_t i = 0; i < live.size(); ++i) {
    for (std::size_t j = i + 1; j < live.size(); ++j) {
      BoxCollider2D* a = live[i].collider;
      BoxCollider2D* b = live[j].collider;
      // Colliders on one node are one object's parts, not two objects meeting.
      if (!a->IsTrigger() && !b->IsTrigger()) continue;
      if (&a->GetNode() == &b->GetNode()) continue;
      if (!Bounds2D::Overlaps(live[i].box, live[j].box)) continue;
      PairKey key{std::min(a->Id(), b->Id()), std::max(a->Id(), b->Id())};
      now.insert(key);
      if (!overlapping_.count(key)) entered.emplace_back(a, b);
    }
  }

  std::map<std::uint64_t, BoxCollider2D*> byId;
  for (auto& l : live) byId[l.collider->Id()] = l.collider;
  std::vector<std::pair<BoxCollider2D*, BoxCollider2D*>> exited;
  for (const PairKey& key : overlapping_) {
    if (now.count(key)) continue;
    auto a = byId.find(key.first), b = byId.find(key.second);
    // A pair whose collider went away just drops out.
    if (a != byId.end() && b != byId.end()) exited.emplace_back(a->second, b->second);
  }
  overlapping_ = std::move(now);

  // Collect the guards before any handler runs: an early handler may free a later collider.
  struct Change {
    BoxCollider2D *a, *b;
    std::weak_ptr<void> aAlive, bAlive;
    bool enter;
  };
  std::vector<Change> changes;
  for (auto [a, b] : exited) changes.push_back({a, b, a->Alive(), b->Alive(), false});
  for (auto [a, b] : entered) changes.push_back({a, b, a->Alive(), b->Alive(), true});
  for (auto& ch : changes)
    if (StillLive(ch.aAlive, ch.a) && StillLive(ch.bAlive, ch.b)) NotifyPair(ch.a, ch.b, ch.enter);
}

std::vector<BoxCollider2D*> Physics2D::OverlapPoint(SceneManager& scenes, Vec2 world) {
  std::vector<BoxCollider2D*> out;
  for (auto& l : CollectLive(scenes))
    if (l.box.Contains(world)) out.push_back(l.collider);
  return out;
}

std::vector<BoxCollider2D*> Physics2D::OverlapBox(SceneManager& scenes, const Bounds2D& box) {
  std::vector<BoxCollider2D*> out;
  for (auto& l : CollectLive(scenes))
    if (Bounds2D::Overlaps(l.box, box)) out.push_back(l.collider);
  return out;
}

std::vector<BoxCollider2D*> Physics2D::OverlapCollider(SceneManager& scenes,
                                                       const BoxCollider2D& collider) {
  if (!collider.IsLive()) return {};
  std::vector<BoxCollider2D*> out;
  for (BoxCollider2D* c : OverlapBox(scenes, collider.WorldBounds()))
    if (&c->GetNode() != &collider.GetNode()) out.push_back(c);
  return out;
}

}  // namespace engine
