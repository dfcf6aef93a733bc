#pragma once

#include <functional>

#include "engine/math/Vec.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;

// A node's Vec3 property (world or local position, local scale), whole or one axis of it.
class NodeVectorDriver final : public TweenDriver {
 public:
  using Getter = Vec3 (Node::*)() const;
  using Setter = void (Node::*)(Vec3);
  static constexpr int kAllAxes = -1;

  NodeVectorDriver(Node& node, Getter get, Setter set, Vec3 end, int axis = kAllAxes)
      : node_(node), get_(get), set_(set), end_(end), axis_(axis) {}
  void Capture() override;
  void Apply(float progress) override;
  void Land(bool atEnd) override;

 private:
  void Write(Vec3 v);

  Node& node_;
  Getter get_;
  Setter set_;
  Vec3 start_{}, end_;
  int axis_;  // 0, 1, 2, or kAllAxes; a single-axis tween leaves the other axes to others
};

// Opacity through IAlphaTarget.
class AlphaDriver final : public TweenDriver {
 public:
  AlphaDriver(IAlphaTarget& target, float end) : target_(target), end_(end) {}
  void Capture() override;
  void Apply(float progress) override { target_.SetAlpha(Lerp(start_, end_, progress)); }
  void Land(bool atEnd) override { target_.SetAlpha(atEnd ? end_ : start_); }

 private:
  IAlphaTarget& target_;
  float start_ = 0, end_;
};

// Any float reached through a getter and a setter.
class FloatDriver final : public TweenDriver {
 public:
  FloatDriver(std::function<float()> get, std::function<void(float)> set, float end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void Capture() override;
  void Apply(float progress) override { set_(Lerp(start_, end_, progress)); }
  void Land(bool atEnd) override { set_(atEnd ? end_ : start_); }

 private:
  std::function<float()> get_;
  std::function<void(float)> set_;
  float start_ = 0, end_;
};

// A number counted from one value to another, handed to a callback (score and money labels).
// Doubles, so that large counts still land on whole numbers.
class CountDriver final : public TweenDriver {
 public:
  CountDriver(double from, double to, std::function<void(double)> onValue)
      : from_(from), to_(to), onValue_(std::move(onValue)) {}
  void Capture() override {}
  void Apply(float progress) override { onValue_(from_ + (to_ - from_) * double(progress)); }
  void Land(bool atEnd) override { onValue_(atEnd ? to_ : from_); }

 private:
  double from_, to_;
  std::function<void(double)> onValue_;
};

}  // namespace engine
