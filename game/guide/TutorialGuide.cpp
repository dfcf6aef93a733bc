/*
 * Turns the tutorial's requests and the board's events into moves of the one pointing hand. Init
 * loads the hand and connects the signals; prompts then go through SetFinger, while the guided
 * drags, the idle hint and the sale lesson run the same coroutine, FingerMoving, under separate
 * handles. A guided drag or sale lesson first drops the pending prompt and the other
 * demonstrations, whereas the idle hint starts only when the hand is free. A demonstration repeats
 * until its tip is learned or its handle is disposed.
 */
#include "game/guide/TutorialGuide.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/templates/Instantiate.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/board/SellGroup.h"
#include "game/core/Common.h"
#include "game/hud/CanvasMain.h"
#include "game/presentation/DpiSystem.h"
#include "game/state/ValueSystem.h"
#include "game/track/HamsterRunGroup.h"
#include "game/ui/DragLock.h"

namespace game {
namespace {

TutorialSystem& Tutorial() {
  return TutorialSystem::Instance();
}

engine::Vec2 Flat(engine::Vec3 v) {
  return {v.x, v.y};
}

// The drag demonstrations' ends: a place's or the track's pointer position, moved onto the spot
// the hand should press.
engine::Vec2 DragPoint(engine::Vec2 pointer) {
  return pointer + TutorialGuide::DragOffset;
}

engine::Vec2 TrackPoint() {
  const HamsterRunGroup* track = HamsterRunGroup::Find();
  // Without a track the drag ends at the world's origin plus the offset.
  return DragPoint(track ? track->FingerPos() : engine::Vec2{});
}

bool IsMergeStep(eFeatureTip tip) {
  return tip == eFeatureTip::DragToMerge1 || tip == eFeatureTip::DragToMerge2;
}

bool Dragging() {
  return DragLock::Instance().IsDragHouse;
}

}  // namespace

TutorialGuide::~TutorialGuide() = default;

engine::Task<void> TutorialGuide::Init() {
  SetInstance(this);
  auto load = ResourceStation::LoadAsset(eBundle::Tutorial, TutorialFinger::TemplateName,
                                         sFileExtension::Prefab);
  TemplatePtr hand = co_await load;
  finger_ = std::make_unique<TutorialFinger>(engine::Instantiate(*hand, GetNode()));
  DpiSystem::Instance().Register(this);

  TutorialSystem& tutorial = Tutorial();
  // Connected only once the hand has loaded, so the handlers never find finger_ unset on account
  // of a slow load.
  links_.Add(tutorial.FingerAsked.Connect([this](const auto& ask) { SetFinger(ask); }));
  links_.Add(tutorial.DragStepAsked.Connect([this](eFeatureTip tip) {
    if (IsMergeStep(tip))
      FingerMove(tip);
    else
      FingerMoveToTrack(tip);
  }));
  links_.Add(tutorial.TipTouched.Connect([this](eFeatureTip tip) {
    if (tip == eFeatureTip::Sale) SaleLearned();
  }));
  tutorial.SetPolling(eFeatureTip::RunCountGE2, [this] { CheckCountDownIdleToTip(); });
  tutorial.SetPolling(eFeatureTip::Sale, [this] { CheckTipSale(); });

  PlaceGroup& board = PlaceGroup::Instance();
  links_.Add(board.HamsterTouched.Connect([this] { DisposeDragTip(); }));
  links_.Add(
      board.TutorialHamsterReset.Connect([this](Hamster& h) { ResetTutoriaIdleHamster(h); }));
  links_.Add(board.BoardChanged.Connect([this] { CheckTipSale(); }));
  if (CanvasMain* hud = CanvasMain::Find())
    links_.Add(hud->LessonButtonsShown.Connect([this] { CheckTipSale(); }));
}

void TutorialGuide::OnDestroy() {
  links_.Clear();
  disposable_.Dispose();
  // Instance is called only if the DPI system still exists, as it may be gone first at shutdown.
  if (DpiSystem::HasInstance()) DpiSystem::Instance().UnRegister(this);
  // The flag is kept by the tutorial, not here, and would outlast the guide.
  if (Tutorial().IsTeachingSale()) Tutorial().SetTeachingSale(false);
}

void TutorialGuide::UpdateDPI(const DpiValue& value) {
  if (finger_) finger_->UpdateDPI(value);
}

// A prompt from SetFinger does not count; FingerMoveToWheel tests for that separately.
bool TutorialGuide::IsDemonstrating() const {
  return tipDrag_.IsActive() || drag2Wheel_.IsActive() || dragToSale_.IsActive();
}

// Stops the coroutines but leaves the hand as it stands; hiding or moving it is left to the
// caller. The teaching flag goes down together with the sale demonstration it describes.
void TutorialGuide::CancelDemonstrations() {
  tipDrag_.Dispose();
  drag2Wheel_.Dispose();
  if (dragToSale_.IsActive()) {
    dragToSale_.Dispose();
    Tutorial().SetTeachingSale(false);
  }
}

// ---- the hand on request ----

void TutorialGuide::SetFinger(const TutorialSystem::FingerAsk& ask) {
  // The sale lesson keeps the hand until the sale (a prompt comes again at its next check).
  if (!finger_ || dragToSale_.IsActive()) return;
  disposable_.Dispose();
  // The newest request is what the hand shows: a demonstration still running would move it.
  CancelDemonstrations();
  if (!ask.show) {
    finger_->Hide();
    return;
  }
  // A prompt appears after DELAY_SHOW, while a hide takes effect at once. The request is captured
  // by value because the reference is no longer valid when the timer fires.
  disposable_ = Common::Timer(DELAY_SHOW, [this, ask] {
    if (finger_) finger_->ShowAt(ask.pos, ask.isNormalScale);
  });
}

// ---- drag demonstrations ----

engine::Task<void> TutorialGuide::FingerMoving(engine::Vec2 start, engine::Vec2 end,
                                               eFeatureTip tip, float speed) {
  // The hand is used without a null test, so finger_ must exist before this coroutine is started.
  TutorialFinger& hand = *finger_;
  // Each return to the start reads this member, which the demonstrations share; two running at
  // once would pull the hand between their starts.
  dragStartPos_ = start;
  hand.Hide();
  hand.MoveTo(start);
  co_await engine::WaitRealSeconds(DELAY_SHOW);
  hand.ShowDragging();
  co_await engine::NextFrame();  // seen where it starts
  // As far as the speed goes in one fixed step, every frame.
  const float step = speed * float(engine::MicrosToSeconds(engine::Time::kFixedStep));
  for (;;) {
    // Tested at the head of each pass, so a tip learned during a rest takes effect when the rest
    // is over.
    if (Tutorial().HadTip(tip)) {
      hand.Hide();
      co_return;
    }
    if (Dragging()) {
      // The player drags a hamster: the hand steps aside and starts over once it is let go,
      // so a wrong drop still has the step shown again.
      hand.Hide();
      while (Dragging()) co_await engine::NextFrame();
      co_await engine::WaitRealSeconds(DELAY_SHOW);
      hand.MoveTo(dragStartPos_);
      hand.ShowDragging();
      co_await engine::NextFrame();
      continue;
    }
    const engine::Vec2 at = hand.Position();
    const engine::Vec2 to{end.x - at.x, end.y - at.y};
    const float left = std::hypot(to.x, to.y);
    // Snapping to the end avoids overshooting it, and also keeps a distance of 0 out of the
    // division below.
    if (left <= step) {
      hand.MoveTo(end);
      co_await engine::WaitRealSeconds(DragRestAtEnd);
      hand.MoveTo(dragStartPos_);
      co_await engine::WaitRealSeconds(DragRestAtStart);
      continue;
    }
    // Moves by step along the straight line: from (0, 0) towards (3, 4) the distance is 5, so a
    // step of 1 leads to (0.6, 0.8).
    hand.MoveTo({at.x + to.x * step / left, at.y + to.y * step / left});
    co_await engine::NextFrame();
  }
}

void TutorialGuide::FingerMove(eFeatureTip tip) {
  disposable_.Dispose();
  CancelDemonstrations();
  const auto& places = PlaceGroup::Instance().Places();
  const auto from = std::size_t(PlaceGroup::PLACE_1st_IDX);
  const auto to = std::size_t(PlaceGroup::PLACE_2nd_IDX);
  // The earlier demonstration is already cancelled here, so a board with too few places is left
  // with none.
  if (!finger_ || from >= places.size() || to >= places.size()) return;
  tipDrag_ =
      StartRoutine(FingerMoving(DragPoint(Flat(places[from]->Finger_Position())),
                                DragPoint(Flat(places[to]->Finger_Position())), tip, SPEED_MERGE));
}

void TutorialGuide::FingerMoveToTrack(eFeatureTip tip) {
  disposable_.Dispose();
  CancelDemonstrations();
  if (!finger_) return;
  tipDrag_ =
      StartRoutine(FingerMoving(DragPoint(Flat(PlaceGroup::Instance().FingerPositionWithHamster())),
                                TrackPoint(), tip, SPEED_WHEEL));
}

void TutorialGuide::FingerMoveToWheel(eFeatureTip tip, engine::Vec2 from) {
  // Only when the hand is free: a guided step, the sale lesson or a prompt comes first.
  if (!finger_ || IsDemonstrating() || disposable_.IsActive() || finger_->IsShown()) return;
  drag2Wheel_ = StartRoutine(FingerMoving(from, TrackPoint(), tip, SPEED_WHEEL));
}

// ---- the idle hint: two hamsters running ----

void TutorialGuide::DisposeDragTip() {
  if (drag2Wheel_.IsActive()) {
    drag2Wheel_.Dispose();
    if (finger_) finger_->Hide();
  }
  cdIng_ = IDLE_CD;
}

// Polled, so it may be called again while a countdown runs; the handle keeps it to one. No hint
// comes at level 1.
void TutorialGuide::CheckCountDownIdleToTip() {
  if (ValueSystem::Instance().Level() <= 1 || countdown_.IsActive()) return;
  countdown_ = StartRoutine(CountDownIdleToTip());
}

// Counts down in fixed steps and ends for good once the tip is learned. DisposeDragTip refills
// cdIng_ from outside, which is why the time left is a member and not a local.
engine::Task<void> TutorialGuide::CountDownIdleToTip() {
  cdIng_ = IDLE_CD;
  const float step = float(engine::MicrosToSeconds(engine::Time::kFixedStep));
  for (;;) {
    co_await engine::NextFixedStep();
    if (Tutorial().HadTip(eFeatureTip::RunCountGE2)) co_return;
    cdIng_ -= step;
    if (cdIng_ <= 0) {
      // Asked again after each IDLE_CD; while the hint is still running, FingerMoveToWheel turns
      // the request down.
      DoFingerMoveToTrack();
      cdIng_ = IDLE_CD;
    }
  }
}

void TutorialGuide::DoFingerMoveToTrack() {
  PlaceGroup& board = PlaceGroup::Instance();
  if (board.HasAnyIdleHamster())
    FingerMoveToWheel(eFeatureTip::RunCountGE2, DragPoint(Flat(board.MaxHamsterFinger_Position())));
}

// ---- the sale lesson and the sell hint ----

void TutorialGuide::CheckTipSale() {
  // Reached from the polling, from board changes and from the lesson's buttons, so it must bear
  // being called repeatedly: a lesson already running is left alone.
  TutorialSystem& tutorial = Tutorial();
  // The sell area and its lesson belong to the game after the guided steps.
  if (!tutorial.HadTip(eFeatureTip::DragToTrack2) || !finger_) return;
  PlaceGroup& board = PlaceGroup::Instance();
  SellGroup* sell = SellGroup::Find();
  const bool stuck = board.IsAllDifferent();
  if (tutorial.HadTip(eFeatureTip::Sale)) {
    // The hint shows while nothing can merge, and stops once something can.
    if (sell && (stuck || sell->CurrentLook() == SellGroup::Loop)) sell->SellAnimator(stuck);
    return;
  }
  if (!stuck || dragToSale_.IsActive()) return;
  Place* place = board.GetPlaceWithMinimumHamster();
  if (!place) return;
  // Stays in force for the whole lesson; SaleLearned undoes it.
  board.ChangeAllHamsterState();
  StartSaleDemonstration(*place);
  if (sell) sell->SellAnimator(true);
  Hamster* lowest = place->GetHamster();
  // Remembered so that ResetTutoriaIdleHamster can tell whether the hand already shows the right
  // hamster.
  hamsterToBeSlaughtered_ = lowest;
  if (lowest && lowest->GetNowState() == eHamsterState::TutorialRunning)
    lowest->SetState(eHamsterState::TutorialEndRun);
}

void TutorialGuide::StartSaleDemonstration(Place& place) {
  CancelDemonstrations();
  disposable_.Dispose();
  const SellGroup* sell = SellGroup::Find();
  const engine::Vec2 to = sell ? Flat(sell->SellPos()) : engine::Vec2{};
  // Both ends are used as they are, without the DragOffset that the merge and track drags add.
  dragToSale_ =
      StartRoutine(FingerMoving(Flat(place.Finger_Position()), to, eFeatureTip::Sale, SPEED_SALE));
  // Raised last, because CancelDemonstrations above lowers it when one sale demonstration replaces
  // another.
  Tutorial().SetTeachingSale(true);
}

void TutorialGuide::ResetTutoriaIdleHamster(Hamster& hamster) {
  Place* found = PlaceGroup::Instance().GetPlaceWithMinimumIdleHamster();
  // If the lowest idle hamster is still the one being shown, in its own place, the running
  // demonstration stays; otherwise it starts over from the place found.
  if (!found || (&hamster == hamsterToBeSlaughtered_ && found == hamster.GetPlace())) return;
  hamsterToBeSlaughtered_ = found->GetHamster();
  dragStartPos_ = Flat(found->Finger_Position());
  StartSaleDemonstration(*found);
}

void TutorialGuide::SaleLearned() {
  dragToSale_.Dispose();
  // Cleared so that a later hamster is not compared with the one from the finished lesson.
  hamsterToBeSlaughtered_ = nullptr;
  Tutorial().SetTeachingSale(false);
  PlaceGroup::Instance().UndoAllHamsterState();
  if (SellGroup* sell = SellGroup::Find()) sell->SellAnimator(false);
}

}  // namespace game
