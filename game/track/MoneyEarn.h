#pragma once

#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/BigFloat.h"

namespace engine {
class TextRenderer;
}

namespace game {

// The amount a lap paid, rising from the goal and fading out, then back to the pool. Long
// amounts are kept off the screen's left edge.
class MoneyEarn : public engine::Component {
 public:
  static constexpr float TweenTime = 0.5f;
  static constexpr float Rise = 2.f;
  static constexpr float Limit1000 = -4.2f;    // leftmost x of a four-digit amount
  static constexpr float Limit10000 = -3.85f;  // leftmost x of a longer one

  explicit MoneyEarn(std::string textPath) : textPath_(std::move(textPath)) {}

  engine::Node& TransformRoot() const { return GetNode(); }
  engine::TextRenderer* Text() const { return text_; }

  // Where an amount of money shows when asked for at pos (only x can change).
  static engine::Vec3 ClampedPosition(engine::Vec3 pos, const BigFloat& money);
  void Show(engine::Vec3 pos, const BigFloat& money);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::string textPath_;
  engine::TextRenderer* text_ = nullptr;
  engine::TweenHandle tween_;
};

}  // namespace game
