#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/core/SingletonMono.h"
#include "game/presentation/DpiValue.h"

namespace engine {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The sell area: a bin on the main screen. A hamster let go over it is sold (never the
// player's top hamster, and nothing before the tutorial has taught the track). Its height
// follows the screen profile; its looks follow the drags of sellable hamsters.
class SellGroup : public engine::Component, public SingletonMono<SellGroup> {
 public:
  // The parts, by path below its node: the picture with its animator.
  struct Paths {
    std::string body = "Body";
  };
  // The looks, as the animator's states.
  static constexpr const char* Idle = "Idle";                    // resting, see-through
  static constexpr const char* Loop = "Loop";                    // the tutorial points at it
  static constexpr const char* Light = "Light";                  // a sellable hamster is over it
  static constexpr const char* Drag = "Drag";                    // shown while one is dragged
  static constexpr const char* toOpaque = "toOpaque";            // coming into view
  static constexpr const char* toTranslucent = "toTranslucent";  // back to rest

  SellGroup() = default;
  explicit SellGroup(Paths paths) : paths_(std::move(paths)) {}
  ~SellGroup() override;

  engine::Node& TransformSellGroup() const { return GetNode(); }
  engine::BoxCollider2D* BoxCollider2DCheckRange() const { return checkRange_; }
  engine::Animator* AnimatorSell() const { return animator_; }
  engine::SpriteRenderer* SpriteRendererSell() const { return sprite_; }
  engine::Vec3 SellPos() const;
  // The look playing (or asked for).
  std::string CurrentLook() const;

  void UpdateDPI(const DpiValue& dpiValue);
  // Off until the tutorial's DragToTrack2; then the overlap with the area's hit box.
  bool IsOnSell(const engine::BoxCollider2D& box) const;
  void ShowRemovePlace();
  void SwitchLightRemove(const engine::BoxCollider2D& box);
  void IdleRemoveBucket();
  void SellAnimator(bool isTip);
  void ActiveRemove();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Play(const char* look);
  bool BoardAllDifferent() const;

  Paths paths_;
  engine::BoxCollider2D* checkRange_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::SpriteRenderer* sprite_ = nullptr;
  engine::Handle finished_;
  bool registered_ = false;
};

}  // namespace game
