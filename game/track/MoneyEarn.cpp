/*
 * Floats an amount up from its clamped position, then fades it out, each stage lasting TweenTime,
 * and finally hands the root node back to PoolSystem. tween_ holds whichever stage is running, so
 * Show on an object still in motion, or OnDestroy, has one handle to dispose.
 */
#include "game/track/MoneyEarn.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/templates/FindComponent.h"
#include "engine/text/TextRenderer.h"
#include "game/assets/PoolSystem.h"
#include "game/core/Common.h"

namespace game {

void MoneyEarn::OnEnable() {
  if (!text_) text_ = engine::FindComponent<engine::TextRenderer>(GetNode(), textPath_);
}

void MoneyEarn::OnDestroy() {
  tween_.Dispose();
}

engine::Vec3 MoneyEarn::ClampedPosition(engine::Vec3 pos, const BigFloat& money) {
  // An amount of 2500 asked for at x -5 shows at -4.2 and 25000 shows at -3.85, while 999 stays at
  // -5.
  if (money >= BigFloat(1000) && money < BigFloat(10000) && pos.x < Limit1000)
    return {Limit1000, pos.y, 0};
  if (money >= BigFloat(10000) && pos.x < Limit10000) return {Limit10000, pos.y, 0};
  return pos;
}

void MoneyEarn::Show(engine::Vec3 pos, const BigFloat& money) {
  engine::Node& root = TransformRoot();
  root.SetPosition(ClampedPosition(pos, money));
  tween_.Dispose();
  if (text_) {
    // The previous showing ended at alpha 0, so a reused object needs its colour and alpha
    // restored.
    engine::Tweens().KillTarget(text_);
    text_->SetText(fmt::format("<sprite=0>{}", Common::BigNumberString(money)));
    text_->SetColor(engine::Color{255, 255, 255, 255});
    text_->SetAlpha(1);
  }
  engine::TextRenderer* text = text_;
  engine::Node* self = &root;
  tween_ = engine::Tweens()
               .MoveY(root, root.Position().y + Rise, TweenTime)
               .OnComplete([this, text, self] {
                 if (!text) {
                   PoolSystem::Instance().Recover(self);
                   return;
                 }
                 tween_ = engine::Tweens().Fade(*text, 0, TweenTime).OnComplete([self] {
                   if (PoolSystem::HasInstance()) PoolSystem::Instance().Recover(self);
                 });
               });
}

}  // namespace game
