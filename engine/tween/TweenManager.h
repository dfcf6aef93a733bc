#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Vec.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/ShakeDriver.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class IRandom;
class Node;

// Runs every tween; the engine advances it once per frame (frame order, step 4), tweens in the
// order they were made. A tween made during an advance (from a callback) starts with the next one.
// Tweens on a node stop silently once the node is destroyed (or its Destroy() is pending).
// Durations and delays are seconds; tweens default to Ease::OutQuad, shakes to Ease::Linear.
class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // --- position ---
  TweenHandle Move(Node& node, Vec3 to, float duration);       // world position
  TweenHandle MoveLocal(Node& node, Vec3 to, float duration);  // local position
  TweenHandle MoveX(Node& node, float to, float duration);     // one world axis
  TweenHandle MoveY(Node& node, float to, float duration);
  TweenHandle MoveZ(Node& node, float to, float duration);
  TweenHandle MoveLocalX(Node& node, float to, float duration);  // one local axis
  TweenHandle MoveLocalY(Node& node, float to, float duration);
  TweenHandle MoveLocalZ(Node& node, float to, float duration);

  // --- local scale ---
  TweenHandle Scale(Node& node, Vec3 to, float duration);
  TweenHandle Scale(Node& node, float uniform, float duration);

  // --- opacity, numbers ---
  TweenHandle Fade(IAlphaTarget& target, float to, float duration);
  // Calls onValue every frame with the count so far, and with exactly `to` at the end.
  TweenHandle Count(double from, double to, float duration, std::function<void(double)> onValue);
  // Any float: the start is read through get when the tween starts.
  TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to,
                 float duration);

  // --- shakes (local position or local scale), back to the start exactly at the end ---
  TweenHandle ShakePosition(Node& node, float duration, Vec3 strength, float vibrato = 10,
                            float randomness = 90, bool fadeOut = true, IRandom* random = nullptr);
  TweenHandle ShakeScale(Node& node, float duration, Vec3 strength, float vibrato = 10,
                         float randomness = 90, bool fadeOut = true, IRandom* random = nullptr);

  // --- stopping ---
  // Every tween on the node (fades of its components included); complete jumps each to its end
  // and runs its OnComplete. Returns how many were stopped.
  int KillTarget(const Node* node, bool complete = false);
  // Fades of one target: for a component going away while its node lives on.
  int KillTarget(const IAlphaTarget* target, bool complete = false);
  // Stops everything without completing (the engine calls it at shutdown).
  void KillAll();

  bool IsTweening(const Node* node) const;
  // Running or waiting tweens.
  std::size_t ActiveCount() const;

  void Advance(const Time& time);

 private:
  using VecGetter = Vec3 (Node::*)() const;
  using VecSetter = void (Node::*)(Vec3);

  TweenHandle Add(std::unique_ptr<TweenDriver> driver, float duration, Node* node, const void* key);
  TweenHandle MoveAxis(Node& node, VecGetter get, VecSetter set, int axis, float to,
                       float duration);
  TweenHandle Shake(Node& node, VecGetter get, VecSetter set, float duration, ShakeSettings s);
  template <class Match>
  int KillWhere(Match match, bool complete);

  std::vector<std::shared_ptr<Tween>> tweens_;
  // Made since the last advance began; they join at the start of the next one.
  std::vector<std::shared_ptr<Tween>> added_;
  bool advancing_ = false;
};

// The running engine's tweens: Tweens().Scale(node, 1.2f, 0.15f).
TweenManager& Tweens();

}  // namespace engine
