/*
 * Keeps the level number, the experience bar and the badge's bounce in step with ValueSystem. A
 * level change writes the number at once, then waits for the table and RefreshDelay before it sets
 * the bar's range; the bar's value comes separately through OnShowExpChange. The table load and
 * the two timers sit in handles that are disposed of before being replaced, so a newer event takes
 * the place of a pending one.
 */
#include "game/hud/CanvasTopLeft.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/state/ValueSystem.h"
#include "game/tables/SmallTables.h"

namespace game {

void CanvasTopLeft::Bind() {
  RectTransformLevel = Part<engine::RectTransform>(LevelPath);
  RectTransformExp = Part<engine::RectTransform>(ExpPath);
  TextLevel = Part<engine::UiText>(TextLevelPath);
  SliderExp = Part<engine::UiSlider>(ExpPath);
  AnimatorLevel = engine::FindComponent<engine::Animator>(GetNode(), LevelPath);
  ValueSystem& values = ValueSystem::Instance();
  values.RegisterLevel(this);
  values.RegisterExp(this);
  values.RegisterShowExp(this);
  OnLevelChange(values.Level());
  OnShowExpChange(values.ShowExp());
}

void CanvasTopLeft::Unbind() {
  // The timers' callbacks capture this, so they must not outlive the group.
  maxTimer_.Dispose();
  bounceTimer_.Dispose();
  maxLoad_.Dispose();
  if (!ValueSystem::HasInstance()) return;
  ValueSystem::Instance().UnRegisterLevel(this);
  ValueSystem::Instance().UnRegisterExp(this);
  ValueSystem::Instance().UnRegisterShowExp(this);
}

void CanvasTopLeft::OnLevelChange(int level) {
  if (TextLevel) TextLevel->SetText(std::to_string(level));
  maxLoad_.Dispose();
  maxLoad_ = StartRoutine(RefreshExpMax(level));
}

engine::Task<void> CanvasTopLeft::RefreshExpMax(int level) {
  if (!ExpTable_) {
    auto load = ResourceStation::LoadJson<ExpTable>();
    ExpTable_ = co_await load;
  }
  maxTimer_.Dispose();
  maxTimer_ = Common::Timer(RefreshDelay, [this, level] {
    if (!SliderExp) return;
    const int need = ExpTable_->Exp(std::to_string(level));
    // The last level needs nothing more: its bar stays full.
    if (need > 0) {
      // With a need of 120 the bar runs from 0 to 120, and a shown value of 30 fills a quarter of
      // it.
      SliderExp->SetRange(0, float(need));
    } else {
      SliderExp->SetRange(0, 1);
      SliderExp->SetValueWithoutNotify(1);
    }
  });
}

void CanvasTopLeft::OnExpChange(int) {
  // A further gain restarts the wait, so a quick run of gains ends in one bounce, RefreshDelay
  // after the last.
  bounceTimer_.Dispose();
  bounceTimer_ = Common::Timer(RefreshDelay, [this] {
    if (AnimatorLevel && AnimatorLevel->HasState("LV_Loop")) AnimatorLevel->Play("LV_Loop");
  });
}

void CanvasTopLeft::OnShowExpChange(float showExp) {
  if (SliderExp) SliderExp->SetValueWithoutNotify(showExp);
}

void CanvasTopLeft::UpdateDPI(const DpiValue& value) {
  SetY(RectTransformLevel, value.ImageLevelY);
  SetY(RectTransformExp, value.SliderExpY);
}

}  // namespace game
