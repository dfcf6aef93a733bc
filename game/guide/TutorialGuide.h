#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/core/GameEnums.h"
#include "game/core/SingletonMono.h"
#include "game/guide/TutorialFinger.h"
#include "game/tutorial/TutorialSystem.h"

namespace game {

class Hamster;
class Place;
struct DpiValue;

// The tutorial's hand at work: it shows what the guided steps and the hints ask for, taps over a
// button or a box and drags from a hamster to where it should go (another hamster, the track,
// the sell area). It watches the board for the idle hint (a drag to the track after 8 s without
// touching a hamster, until two run) and the sale lesson (when nothing on a full board can
// merge). It sits above the board, the track and the main screen, which it points at.
class TutorialGuide : public engine::Component, public SingletonMono<TutorialGuide> {
 public:
  static constexpr float DELAY_SHOW = 0.5f;
  static constexpr float SPEED_MERGE = 4.0f, SPEED_WHEEL = 4.0f, SPEED_SALE = 9.6f;
  static constexpr float IDLE_CD = 8.0f;
  // From a place's or the track's pointer position to where a drag demonstration runs.
  static constexpr engine::Vec2 DragOffset{0.5f, 1.0f};
  // At the end of a drag the hand rests, then waits back at the start before the next.
  static constexpr float DragRestAtEnd = 0.5f, DragRestAtStart = 0.1f;

  TutorialGuide() = default;
  ~TutorialGuide() override;

  // Makes the hand, joins the tutorial's asks and the board's news, and registers the idle and
  // sale checks; before the first guided step and hint check.
  engine::Task<void> Init();
  // A record left in the middle of the lesson: what the step it stopped at needs and the board
  // lacks (the hamsters to merge, something to send running, the box) is given again.
  engine::Task<void> SupplyCurrentStep();

  TutorialFinger& Finger() { return *finger_; }
  bool HasFinger() const { return finger_ != nullptr; }
  float IdleCountDown() const { return cdIng_; }
  bool IsDemonstrating() const;
  const Hamster* HamsterToBeSlaughtered() const { return hamsterToBeSlaughtered_; }

  void SetFinger(const TutorialSystem::FingerAsk& ask);
  void FingerMove(eFeatureTip tip);
  void FingerMoveToTrack(eFeatureTip tip);
  void FingerMoveToWheel(eFeatureTip tip, engine::Vec2 from);
  void DisposeDragTip();
  void CheckCountDownIdleToTip();
  void DoFingerMoveToTrack();
  void CheckTipSale();
  void ResetTutoriaIdleHamster(Hamster& hamster);

  void UpdateDPI(const DpiValue& value);

 protected:
  void OnDestroy() override;

 private:
  engine::Task<void> FingerMoving(engine::Vec2 start, engine::Vec2 end, eFeatureTip tip,
                                  float speed);
  engine::Task<void> CountDownIdleToTip();
  void StartSaleDemonstration(Place& place);
  void SaleLearned();
  void CancelDemonstrations();
  static engine::Task<void> GiveLessonHamsters(std::string id, int wanted);

  std::unique_ptr<TutorialFinger> finger_;
  engine::Handle disposable_;  // the pending delayed show
  engine::Handle tipDrag_;     // the guided step's merge or track demonstration
  engine::Handle drag2Wheel_, dragToSale_, countdown_;
  engine::HandleBag links_;
  float cdIng_ = IDLE_CD;
  engine::Vec2 dragStartPos_{};
  Hamster* hamsterToBeSlaughtered_ = nullptr;
};

}  // namespace game
