/*
 * Creates tweens, steps them and stops them. The factory methods pair a driver with a node and key
 * and go through Add(), which puts the tween in added_; Advance() moves it to tweens_, steps it
 * with scaled or unscaled time and finally sweeps out the finished and killed ones. Callbacks may
 * call back in during that loop, so until it ends stopping only marks the tweens in tweens_ dead,
 * and that list neither grows nor shrinks.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenDrivers.h"

namespace engine {

TweenManager& Tweens() {
  return Engine::Current().Tweens();
}

TweenHandle TweenManager::Add(std::unique_ptr<TweenDriver> driver, float duration, Node* node,
                              const void* key) {
  // Negative and NaN durations become 0 here, and the Tween constructor raises that to 1, so
  // Step() never divides by zero.
  auto t = std::make_shared<Tween>(std::move(driver), SecondsToMicros(std::max(0.f, duration)));
  if (node) t->Bind(*node, key);
  added_.push_back(t);
  return TweenHandle(t);
}

TweenHandle TweenManager::Move(Node& node, Vec3 to, float duration) {
  return Add(std::make_unique<NodeVectorDriver>(node, &Node::Position, &Node::SetPosition, to),
             duration, &node, &node);
}

TweenHandle TweenManager::MoveLocal(Node& node, Vec3 to, float duration) {
  return Add(
      std::make_unique<NodeVectorDriver>(node, &Node::LocalPosition, &Node::SetLocalPosition, to),
      duration, &node, &node);
}

TweenHandle TweenManager::MoveAxis(Node& node, VecGetter get, VecSetter set, int axis, float to,
                                   float duration) {
  // The other two components stay 0 and are never written: the driver takes just the chosen axis
  // from the blended vector.
  Vec3 end{};
  (axis == 0 ? end.x : axis == 1 ? end.y : end.z) = to;
  return Add(std::make_unique<NodeVectorDriver>(node, get, set, end, axis), duration, &node, &node);
}

TweenHandle TweenManager::MoveX(Node& n, float to, float d) {
  return MoveAxis(n, &Node::Position, &Node::SetPosition, 0, to, d);
}
TweenHandle TweenManager::MoveY(Node& n, float to, float d) {
  return MoveAxis(n, &Node::Position, &Node::SetPosition, 1, to, d);
}
TweenHandle TweenManager::MoveZ(Node& n, float to, float d) {
  return MoveAxis(n, &Node::Position, &Node::SetPosition, 2, to, d);
}
TweenHandle TweenManager::MoveLocalX(Node& n, float to, float d) {
  return MoveAxis(n, &Node::LocalPosition, &Node::SetLocalPosition, 0, to, d);
}
TweenHandle TweenManager::MoveLocalY(Node& n, float to, float d) {
  return MoveAxis(n, &Node::LocalPosition, &Node::SetLocalPosition, 1, to, d);
}
TweenHandle TweenManager::MoveLocalZ(Node& n, float to, float d) {
  return MoveAxis(n, &Node::LocalPosition, &Node::SetLocalPosition, 2, to, d);
}

TweenHandle TweenManager::Scale(Node& node, Vec3 to, float duration) {
  return Add(std::make_unique<NodeVectorDriver>(node, &Node::LocalScale, &Node::SetLocalScale, to),
             duration, &node, &node);
}

TweenHandle TweenManager::Scale(Node& node, float uniform, float duration) {
  return Scale(node, Vec3{uniform, uniform, uniform}, duration);
}

TweenHandle TweenManager::Fade(IAlphaTarget& target, float to, float duration) {
  // The node ends the fade when it dies and lets KillTarget(node) find it; the key tells apart
  // several targets on one node.
  return Add(std::make_unique<AlphaDriver>(target, to), duration, &target.AlphaNode(), &target);
}

// Not bound to a node, like To(): unless BindTo() is called, nothing ends the tween when the
// objects its callbacks use go away, so the caller must kill it in time.
TweenHandle TweenManager::Count(double from, double to, float duration,
                                std::function<void(double)> onValue) {
  return Add(std::make_unique<CountDriver>(from, to, std::move(onValue)), duration, nullptr,
             nullptr);
}

TweenHandle TweenManager::To(std::function<float()> get, std::function<void(float)> set, float to,
                             float duration) {
  return Add(std::make_unique<FloatDriver>(std::move(get), std::move(set), to), duration, nullptr,
             nullptr);
}

// The duration goes in twice: the driver derives the number of swings from it, the tween its
// clock. With 0.5 s and a vibrato of 10 there are 5 swings, so 7 points and 6 equal segments.
TweenHandle TweenManager::Shake(Node& node, VecGetter get, VecSetter set, float duration,
                                ShakeSettings s) {
  TweenHandle h =
      Add(std::make_unique<ShakeDriver>(node, get, set, duration, s), duration, &node, &node);
  // Swings are evenly timed; an ease would bunch them up.
  h.SetEase(Ease::Linear);
  return h;
}

TweenHandle TweenManager::ShakePosition(Node& node, float duration, Vec3 strength, float vibrato,
                                        float randomness, bool fadeOut, IRandom* random) {
  return Shake(node, &Node::LocalPosition, &Node::SetLocalPosition, duration,
               {strength, vibrato, randomness, fadeOut, random});
}

TweenHandle TweenManager::ShakeScale(Node& node, float duration, Vec3 strength, float vibrato,
                                     float randomness, bool fadeOut, IRandom* random) {
  return Shake(node, &Node::LocalScale, &Node::SetLocalScale, duration,
               {strength, vibrato, randomness, fadeOut, random});
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
  // Collected first: completing runs OnComplete, which may make or kill tweens.
  std::vector<std::shared_ptr<Tween>> hit;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->Alive() && match(*t)) hit.push_back(t);
  // Complete() returns at once for a tween that an earlier callback in this loop already ended;
  // such a tween still counts in the result.
  for (auto& t : hit) {
    if (complete)
      t->Complete();
    else
      t->GetHandle().Dispose();
  }
  return static_cast<int>(hit.size());
}

int TweenManager::KillTarget(const Node* node, bool complete) {
  // A null node would match every unbound Count() and To() tween.
  if (!node) return 0;
  return KillWhere([node](const Tween& t) { return t.TargetNode() == node; }, complete);
}

int TweenManager::KillTarget(const IAlphaTarget* target, bool complete) {
  if (!target) return 0;
  // Compares the address of the same interface type that Fade() stored; a pointer to the whole
  // component could hold a different address.
  return KillWhere([target](const Tween& t) { return t.TargetKey() == target; }, complete);
}

void TweenManager::KillAll() {
  // Disposed, not just dropped: Advance() or KillWhere() may be further up the stack holding
  // references, and both rely on Alive() to pass over these.
  for (auto& t : tweens_) t->GetHandle().Dispose();
  for (auto& t : added_) t->GetHandle().Dispose();
  added_.clear();
  // During an advance the loop still walks tweens_; it sweeps the dead at its end.
  if (!advancing_) tweens_.clear();
}

bool TweenManager::IsTweening(const Node* node) const {
  auto on = [node](const auto& t) { return t->Alive() && t->TargetNode() == node; };
  return node && (std::any_of(tweens_.begin(), tweens_.end(), on) ||
                  std::any_of(added_.begin(), added_.end(), on));
}

std::size_t TweenManager::ActiveCount() const {
  // Dead tweens stay listed until Advance() drops them, so the list sizes alone would overcount.
  auto alive = [](const auto& t) { return t->Alive(); };
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), alive) +
                                  std::count_if(added_.begin(), added_.end(), alive));
}

void TweenManager::Advance(const Time& time) {
  // Cleared even if a callback throws, so that kills stop deferring their cleanup.
  advancing_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{advancing_};
  // Appending keeps the order of creation. Emptying added_ before the loop leaves it free for
  // tweens made by callbacks, which then wait for the next advance.
  for (auto& t : added_)
    if (t->Alive()) tweens_.push_back(std::move(t));
  added_.clear();

  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];  // kept alive while its callbacks run
    // An earlier callback in this same pass may have killed it.
    if (!t->Alive()) continue;
    t->Step(t->Settings().timeKind == TimeKind::Scaled ? time.DeltaMicros()
                                                       : time.UnscaledDeltaMicros());
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->Alive(); });
}

}  // namespace engine
