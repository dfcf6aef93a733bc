/*
 * Fetches the popup's canvas, shows it, plays its two animators and closes it again on a timer.
 * The animators are looked up once, in OnEnable; either may be absent, and its part of the show is
 * then skipped.
 */
#include "game/boosts/PopupSpeedUp.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "game/core/Common.h"
#include "game/ui/UIStation.h"

namespace game {

engine::Task<void> PopupSpeedUp::PopShow(PopupArgs) {
  auto fetch = UIStation::Canvas<PopupSpeedUp>();
  PopupSpeedUp* popup = co_await fetch;
  popup->Show();
}

void PopupSpeedUp::OnEnable() {
  if (bound_) return;
  bound_ = true;
  AnimatorSpeedUp = UIStation::Find<engine::Animator>(&GetNode(), SpeedUpPath);
  AnimatorSpeedLine = UIStation::Find<engine::Animator>(&GetNode(), SpeedLinePath);
  SetSpeedLineShown(false);
}

void PopupSpeedUp::SetSpeedLineShown(bool shown) {
  if (AnimatorSpeedLine) AnimatorSpeedLine->GetNode().SetActive(shown);
}

void PopupSpeedUp::Show() {
  GUIBase::Show();
  SetSpeedLineShown(true);
  if (AnimatorSpeedUp) AnimatorSpeedUp->Play("SpeedUpShow");
  if (AnimatorSpeedLine) AnimatorSpeedLine->Play("SpeedLine");
  // A repeated Show drops the earlier timer, so the popup stays up for the full 1.5 seconds from
  // the latest call.
  closing_.Dispose();
  closing_ = Common::Timer(SHOW_SECONDS, [this] { Hide(); });
}

void PopupSpeedUp::Hide() {
  closing_.Dispose();
  GUIBase::Hide();
  if (UIStation* station = UIStation::Find()) station->RemoveAction(kUI);
  SetSpeedLineShown(false);
}

}  // namespace game
