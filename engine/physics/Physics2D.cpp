#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

using LiveCollider = Physics2D::LiveCollider;

void CollectFrom(Node& n, std::vector<LiveCollider>& out) {
  for (auto& c : n.Components())
    if (auto* b = dynamic_cast<BoxCollider2D*>(c.get()); b && b->IsLive())
      out.push_back({b, b->WorldBounds()});
  for (std::size_t i = 0; i < n.Children().size(); ++i) CollectFrom(*n.Children()[i], out);
}

// Every live collider in scene order (as SceneManager::Visit goes), walked directly: a step
// builds no callback object.
void CollectLive(SceneManager& scenes, std::vector<LiveCollider>& out) {
  out.clear();
  for (Scene* s : {&scenes.Survivors(), &scenes.Active()})
    for (std::size_t i = 0; i < s->Roots().size(); ++i) CollectFrom(*s->Roots()[i], out);
}

std::vector<LiveCollider> CollectLive(SceneManager& scenes) {
  std::vector<LiveCollider> out;
  CollectLive(scenes, out);
  return out;
}

BoxCollider2D* FindById(const std::vector<LiveCollider>& live, std::uint64_t id) {
  for (const LiveCollider& l : live)
    if (l.collider->Id() == id) return l.collider;
  return nullptr;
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
  // The lists are kept from step to step: a steady frame allocates nothing.
  std::vector<LiveCollider>& live = live_;
  CollectLive(scenes, live);

  // Work out every change first: handlers run afterwards and may move or destroy anything.
  std::vector<PairKey>& now = now_;
  now.clear();
  entered_.clear();
  for (std::size_t i = 0; i < live.size(); ++i) {
    for (std::size_t j = i + 1; j < live.size(); ++j) {
      BoxCollider2D* a = live[i].collider;
      BoxCollider2D* b = live[j].collider;
      // Colliders on one node are one object's parts, not two objects meeting.
      if (!a->IsTrigger() && !b->IsTrigger()) continue;
      if (&a->GetNode() == &b->GetNode()) continue;
      if (!Bounds2D::Overlaps(live[i].box, live[j].box)) continue;
      PairKey key{std::min(a->Id(), b->Id()), std::max(a->Id(), b->Id())};
      now.push_back(key);
      if (!std::binary_search(overlapping_.begin(), overlapping_.end(), key))
        entered_.emplace_back(a, b);
    }
  }
  std::sort(now.begin(), now.end());

  exited_.clear();
  for (const PairKey& key : overlapping_) {
    if (std::binary_search(now.begin(), now.end(), key)) continue;
    BoxCollider2D* a = FindById(live, key.first);
    BoxCollider2D* b = FindById(live, key.second);
    // A pair whose collider went away just drops out.
    if (a && b) exited_.emplace_back(a, b);
  }
  overlapping_.swap(now);
  if (exited_.empty() && entered_.empty()) return;

  // Collect the guards before any handler runs: an early handler may free a later collider.
  struct Change {
    BoxCollider2D *a, *b;
    std::weak_ptr<void> aAlive, bAlive;
    bool enter;
  };
  std::vector<Change> changes;
  for (auto [a, b] : exited_) changes.push_back({a, b, a->Alive(), b->Alive(), false});
  for (auto [a, b] : entered_) changes.push_back({a, b, a->Alive(), b->Alive(), true});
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
