/*
 * Plays the sell area's looks during a drag and tells whether a dragged box is over it.
 * ShowRemovePlace brings the area into view, SwitchLightRemove follows the box, and
 * IdleRemoveBucket sends the area back to rest. The two transition looks do not stay: a handler
 * connected in OnEnable moves on to Drag or Idle when they finish.
 */
#include "game/board/SellGroup.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/presentation/DpiSystem.h"
#include "game/tutorial/TutorialSystem.h"

namespace game {

SellGroup::~SellGroup() = default;

void SellGroup::OnEnable() {
  // A second enable must not connect the finish handler or register with DpiSystem again.
  if (registered_) return;
  registered_ = true;
  checkRange_ = GetNode().GetComponent<engine::BoxCollider2D>();
  if (engine::Node* body = GetNode().Find(paths_.body)) {
    animator_ = body->GetComponent<engine::Animator>();
    sprite_ = body->GetComponent<engine::SpriteRenderer>();
  }
  // First shown white and see-through, at rest.
  if (sprite_) {
    sprite_->SetColor(engine::Color{});
    sprite_->SetAlpha(0.5f);
  }
  // Coming into view and going back to rest each end in the look they lead to.
  if (animator_)
    finished_ = animator_->Finished().Connect([this](const std::string& look) {
      if (look == toOpaque)
        Play(Drag);
      else if (look == toTranslucent)
        Play(Idle);
    });
  DpiSystem::Instance().Register(this);
}

void SellGroup::OnDestroy() {
  // The handler captures this, so it has to go before the object does.
  finished_.Dispose();
  // HasInstance is asked first, because DpiSystem may already be gone at shutdown.
  if (registered_ && DpiSystem::HasInstance()) DpiSystem::Instance().UnRegister(this);
}

engine::Vec3 SellGroup::SellPos() const {
  return GetNode().Position();
}

std::string SellGroup::CurrentLook() const {
  return animator_ ? animator_->CurrentState() : std::string();
}

void SellGroup::UpdateDPI(const DpiValue& dpiValue) {
  const engine::Vec3 p = GetNode().Position();
  // Only the height comes from the profile; x is kept and z is set to 0.
  GetNode().SetPosition({p.x, dpiValue.SellGroupY, 0});
}

bool SellGroup::IsOnSell(const engine::BoxCollider2D& box) const {
  if (!TutorialSystem::Instance().HadTip(eFeatureTip::DragToTrack2)) return false;
  return checkRange_ && IsOverlapping(*checkRange_, box);
}

bool SellGroup::BoardAllDifferent() const {
  return PlaceGroup::Instance().IsAllDifferent();
}

void SellGroup::Play(const char* look) {
  if (animator_) animator_->Play(look);
}

void SellGroup::ShowRemovePlace() {
  // On a board where all hamsters differ, the area keeps its present look.
  if (!BoardAllDifferent()) Play(toOpaque);
}

void SellGroup::SwitchLightRemove(const engine::BoxCollider2D& box) {
  const std::string now = CurrentLook();
  if (now == Loop) return;  // the tutorial is pointing at the area
  const char* target = nullptr;
  if (IsOnSell(box))
    target = Light;
  else if (now == Drag)
    return;
  else
    target = toOpaque;
  // Lets this be called throughout a drag without starting a look over. When the box leaves, Light
  // changes to toOpaque, further calls leave that running, the finish handler plays Drag, and from
  // then on the early return applies.
  if (now != target) Play(target);
}

void SellGroup::IdleRemoveBucket() {
  if (!BoardAllDifferent()) Play(toTranslucent);
}

void SellGroup::SellAnimator(bool isTip) {
  Play(isTip ? Loop : toTranslucent);
}

void SellGroup::ActiveRemove() {
  // Goes straight to rest, without the toTranslucent transition.
  Play(Idle);
}

}  // namespace game
