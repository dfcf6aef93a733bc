/*
 * Opens and closes a popup by moving its node between the two parents given to SetAbleCanvas, so
 * the parent itself is the open state. SetAbleCanvas has to run before the first Show, because a
 * null parent leaves the node where it is. ShowPopupScale starts a routine that waits for the
 * curve and then hands over to a tween, which runs the completion action.
 */
#include "game/ui/GUIBase.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/MusicSystem.h"

namespace game {

void GUIBase::Awake() {
  thisRectTrans = &engine::RequireRectTransform(GetNode());
}

// Without the null test, a popup that has neither a canvas nor a parent would compare equal and
// count as open.
bool GUIBase::IsOpen() const {
  return enableCanvas && GetNode().Parent() == enableCanvas;
}

void GUIBase::SetAbleCanvas(engine::Node* enable, engine::Node* disable) {
  enableCanvas = enable;
  disableCanvas = disable;
}

void GUIBase::MoveUnder(engine::Node* parent) {
  engine::Node& node = GetNode();
  if (parent && node.Parent() != parent) node.SetParent(parent, false);
  node.SetLocalPosition({0, 0, 0});
}

void GUIBase::Show() {
  MoveUnder(enableCanvas);
  GetNode().SetAsLastSibling();
  GetNode().SetLocalScale({1, 1, 1});
  MusicSystem::Instance().SetVolumeDown(true);
}

void GUIBase::Hide() {
  MoveUnder(disableCanvas);
  MusicSystem::Instance().SetVolumeDown(false);
}

engine::Task<std::shared_ptr<const AnimationCurveSO>> GUIBase::AnimationCurveSO() {
  if (animationCurve_) co_return animationCurve_;
  auto load = engine::AsChild(game::AnimationCurveSO::Load());
  auto curve = co_await load;
  animationCurve_ = curve;
  co_return curve;
}

void GUIBase::ShowPopupScale(engine::Node& popup, std::function<void()> onScaled) {
  action = std::move(onScaled);
  // Both stages of an earlier scale-in are dropped: its tween would compete for the same scale,
  // and its routine, if still waiting for the curve, would start a second tween.
  scaling_.Dispose();
  scaleRoutine_.Dispose();
  popup.SetLocalScale({0, 0, 1});
  scaleRoutine_ = StartRoutine(ScaleIn(popup, popup.Lifetime()));
}

engine::Task<void> GUIBase::ScaleIn(engine::Node& popup, std::weak_ptr<void> life) {
  auto load = engine::AsChild(AnimationCurveSO());
  auto curve = co_await load;
  // The popup may be destroyed during the wait, so its lifetime is tested before the reference is
  // used again.
  if (life.expired()) co_return;
  scaling_ = engine::Tweens()
                 .Scale(popup, engine::Vec3{1, 1, 1}, POPUP_SCALE_SECONDS)
                 .SetEase(curve->PopupScale)
                 .OnComplete([this] {
                   if (action) action();
                 });
}

}  // namespace game
