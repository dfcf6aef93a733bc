/*
 * Keeps the hand's target as a world point and turns it into a canvas position through the main
 * camera. The constructor finds the parts or throws, so the other methods use them without null
 * tests. Moves go through MoveTo, which stores the point in world_ and calls Place; UpdateDPI can
 * therefore place the hand again from the stored point.
 */
#include "game/guide/TutorialFinger.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/CanvasProfile.h"

namespace game {
namespace {

template <class T>
T& Require(engine::Node* node, const char* path) {
  T* part = node ? node->GetComponent<T>() : nullptr;
  if (!part)
    throw std::runtime_error(
        fmt::format("the {} template lacks its part {}", TutorialFinger::TemplateName, path));
  return *part;
}

}  // namespace

// The initialiser of pointer_ reads pointerNode_, so pointerNode_ must stay declared before it in
// the class: members are initialised in declaration order.
TutorialFinger::TutorialFinger(engine::Node& root)
    : root_(&root),
      canvas_(&Require<engine::Canvas>(&root, "(its canvas)")),
      pointerNode_(root.Find(PointerPath)),
      pointer_(&Require<engine::RectTransform>(pointerNode_, PointerPath)),
      tip_(&Require<engine::RectTransform>(root.Find(TipPath), TipPath)),
      animator_(&Require<engine::Animator>(root.Find(BodyPath), BodyPath)) {
  Hide();
}

void TutorialFinger::ShowAt(engine::Vec2 world, bool isNormalScale) {
  MoveTo(world);
  const float s = isNormalScale ? 1.f : SmallScale;
  pointerNode_->SetLocalScale({s, s, 1});
  pointerNode_->SetActive(true);
  animator_->Play(ClickState);
}

void TutorialFinger::ShowDragging() {
  pointerNode_->SetLocalScale({1, 1, 1});
  pointerNode_->SetActive(true);
  animator_->Play(DragState);
}

void TutorialFinger::Hide() {
  pointerNode_->SetActive(false);
  MoveTo({ParkX, 0});
}

void TutorialFinger::MoveTo(engine::Vec2 world) {
  world_ = world;
  Place();
}

engine::Vec2 TutorialFinger::TipPosition() const {
  return engine::Engine::Current().MainCamera().ScreenToWorld(tip_->ScreenRect().Center());
}

bool TutorialFinger::IsShown() const {
  return pointerNode_->ActiveSelf();
}

const char* TutorialFinger::Playing() const {
  return animator_->CurrentState() == DragState ? DragState : ClickState;
}

void TutorialFinger::UpdateDPI(const DpiValue& value) {
  // The resolution comes first, because Place converts the point through this canvas.
  ApplyProfileResolution(*canvas_, value);
  Place();
}

void TutorialFinger::Place() {
  const engine::Vec2 screen = engine::Engine::Current().MainCamera().WorldToScreen(world_);
  pointer_->SetAnchoredPosition(pointer_->ScreenToCanvas(screen));
}

}  // namespace game
