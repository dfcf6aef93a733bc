/*
 * Shows the speed boost's state on its button. Bind finds the parts and registers for two
 * messages: OnCD switches the time display and the icon's animation, and OnCDTime updates the
 * text. A press goes the other way, to the boost's DoCD.
 */
#include "game/boosts/CanvasBottomLeft.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/boosts/CoolDownSystem.h"
#include "game/core/Common.h"
#include "game/presentation/MusicSystem.h"

namespace game {

CoolDownSystem* CanvasBottomLeft::SpeedUp() {
  return dynamic_cast<CoolDownSystem*>(Boosts::Get(eCoolDownType::SpeedUpSystem));
}

void CanvasBottomLeft::Bind() {
  RectTransformSpeedUp = Part<engine::RectTransform>(SpeedUpPath);
  ButtonSpeedUp = Part<engine::UiButton>(SpeedUpPath);
  TextSpeedUpTime = Part<engine::UiText>(TimeTextPath);
  AnimatorSpeedUp = engine::FindComponent<engine::Animator>(GetNode(), IconPath);
  time_ = GetNode().Find(TimePath);
  if (time_) time_->SetActive(false);
  Hook(ButtonSpeedUp, [] {
    MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
    // Looked up at each press, so a press without a boost only makes the sound.
    if (CoolDownSystem* speed = SpeedUp()) speed->DoCD();
  });
  // This registration ends itself with the group; the one for the time, below, has to be undone in
  // Unbind.
  speed_.Begin(this, eCoolDownType::SpeedUpSystem);
  timeSubject_ = SpeedUp();
  if (timeSubject_) timeSubject_->RegisterCDTime(this);
}

void CanvasBottomLeft::Unbind() {
  // The boost may have gone first with the scene's other objects.
  if (timeSubject_ && SpeedUp() == timeSubject_) timeSubject_->UnRegisterCDTime(this);
  timeSubject_ = nullptr;
}

void CanvasBottomLeft::OnCD(bool isCD, eCoolDownType type) {
  if (type != eCoolDownType::SpeedUpSystem) return;
  if (time_) time_->SetActive(isCD);
  const char* state = isCD ? "Loop" : "Tips";
  if (AnimatorSpeedUp && AnimatorSpeedUp->HasState(state)) AnimatorSpeedUp->Play(state);
}

void CanvasBottomLeft::OnCDTime(double second, eCoolDownType type) {
  if (type != eCoolDownType::SpeedUpSystem || !TextSpeedUpTime) return;
  // Told every frame; the text changes once a second.
  const int whole = second > 0 ? int(second) : 0;
  // 59.9 and 59.1 both give 59, so the second is skipped. shownSeconds_ starts at -1, which lets
  // even a first 0 be written.
  if (whole == shownSeconds_) return;
  shownSeconds_ = whole;
  TextSpeedUpTime->SetText(Common::TimeString(whole));
}

void CanvasBottomLeft::UpdateDPI(const DpiValue& value) {
  SetY(RectTransformSpeedUp, value.ButtonSpeedUpY);
}

}  // namespace game
