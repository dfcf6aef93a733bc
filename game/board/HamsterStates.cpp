/*
 * Turns presses, drags and drops on a hamster into moves between its states. A press on a resting
 * hamster starts a drag, the release enters a check state, and that state decides inside its own
 * StateStart, so it passes straight on to a glide, swap, merge, sale or run. Board changes are
 * made through Place before the next state is set, because the glides that follow head for
 * whatever place the hamster then has. Glides and other timed steps are held as handles and
 * disposed in StateEnd, so leaving a state early stops them. Tutorial variants follow the same
 * path with narrower choices and also report progress to TutorialSystem.
 */
#include "game/board/HamsterStates.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/assets/ResourceStation.h"
#include "game/board/HamsterRunGroupLink.h"
#include "game/board/IPlaceBox.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/board/SellGroup.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/DragLock.h"

namespace game::hamster_states {
namespace {

using S = eHamsterState;

bool HadTip(eFeatureTip tip) {
  return TutorialSystem::Instance().HadTip(tip);
}

bool IsState(const Hamster& h, std::initializer_list<S> states) {
  for (S s : states)
    if (h.GetNowState() == s) return true;
  return false;
}

// The kind can become another (it is not the last of its line).
bool HasNext(const std::string& id) {
  // The table may answer with an empty string or with NoNext; both mean there is nothing to merge
  // into.
  const std::string next = ResourceStation::Table<HamsterTable>().Next(id);
  return !next.empty() && next != HamsterTable::NoNext;
}

// The place under the hamster's check box where it was let go.
Place* DropTarget(const Hamster& h) {
  engine::BoxCollider2D* check = h.BoxCollider2DCheckRange();
  engine::Node* body = h.TransformSortingGroup();
  // Null here reads to the callers like a drop outside the board, so the hamster goes home.
  if (!check || !body) return nullptr;
  return PlaceGroup::Instance().GetOnPlace(*check, body->Position());
}

}  // namespace

// ---- resting and dragging ----

void CommonIdle::StateStart() {
  hamster_.ChangeSpriteAlpha(0);
  if (self_ == S::TutorialIdle && TutorialSystem::Instance().IsTeachingSale())
    PlaceGroup::Instance().TutorialHamsterReset.Emit(hamster_);
}

void CommonIdle::OnPointerDown(const engine::PointerEventData& e) {
  DragLock& drag = DragLock::Instance();
  // The flag is shared by all hamsters, so a second finger cannot pick up another one while it is
  // set.
  if (drag.IsDragHouse) return;  // another hamster is being dragged
  hamster_.MathMouseSpacing(e);
  hamster_.ChangeSpriteAlpha(0.5f);
  drag.IsDragHouse = true;
  hamster_.SetState(drag_);
}

void CommonDrag::StateStart() {
  if (fromTrack_) {
    // The body shows at home with its look, ready to follow the finger.
    auto looks = hamster_.SetDragSprite(hamster_.ID);
    hamster_.ShowAnimate(true);
  }
  hamster_.BeginDragLooks(sellLooks_);
}

void CommonDrag::OnDrag(const engine::PointerEventData& e) {
  hamster_.DragLooks(e, sellLooks_);
}

void CommonDrag::OnPointerUp(const engine::PointerEventData&) {
  hamster_.SetState(release_);
}

// Undoes BeginDragLooks, so it needs the same sellLooks_ value. Being in StateEnd, it runs however
// the drag is left, not just on a release.
void CommonDrag::StateEnd() {
  hamster_.EndDragLooks(sellLooks_);
}

// ---- the drop of a board drag ----

bool CommonCheckPlace::CheckToRun() const {
  IHamsterRunGroup* track = HamsterRunGroupLink::Get();
  engine::BoxCollider2D* check = hamster_.BoxCollider2DCheckRange();
  // A full track counts as no track: the drop then falls through to the sell and board tests, and
  // usually ends in a glide home.
  return track && check && track->IsOnPlace(*check) && !track->IsFull();
}

bool CommonCheckPlace::CheckSell() const {
  engine::BoxCollider2D* check = hamster_.BoxCollider2DCheckRange();
  // An unsellable hamster let go on the sell area is not refused here; it is tested against the
  // board next.
  return check && SellGroup::Instance().IsOnSell(*check) && hamster_.IsSellable();
}

void CommonCheckPlace::SaveRunStart() const {
  // Where it was let go, upright, about to run in: a kill before the next whole-board save
  // restores it there.
  HamsterRunSaveState run;
  const engine::Vec3 body = hamster_.TransformSortingGroup()->Position();
  run.Pos = {body.x, body.y};
  run.State = eRunState::Ready;
  PlayerDataSystem::Instance().SetPlaceStataRun(hamster_.GetPlace()->PlaceID, hamster_.ID, run,
                                                true);
}

void StateCheckPlace::CheckPlace() {
  Place* own = hamster_.GetPlace();
  if (CheckToRun()) {
    SaveRunStart();
    hamster_.SetState(S::StartRun);
    return;
  }
  if (CheckSell()) {
    hamster_.SetState(S::Sell);
    return;
  }
  Place* target = DropTarget(hamster_);
  // The own place still holds this very hamster, so it must be ruled out before HasHamster, which
  // would take it for a drop onto another one.
  if (!target || target == own) {
    hamster_.SetState(S::MoveToPlace);
  } else if (target->HasBox()) {
    hamster_.SetState(S::CheckBox, target);
  } else if (target->HasHamster()) {
    hamster_.SetState(S::CheckHamster, target);
  } else if (target->IsEmpty()) {
    // The hamster changes place first, so that the glide leads to the new place and not back to
    // the old one.
    target->HamsterMoveEmpty(*own);
    hamster_.SetState(S::MoveToPlace);
  } else {
    // Also reached while a bought hamster or a box is on its way here: HasHamster and HasBox are
    // still false, but the pending entry makes IsEmpty false too.
    hamster_.SetState(S::MoveToPlace);  // a place kept closed for an entry it cannot show
  }
}

void TutorialCheckPlace::CheckPlace() {
  if (CheckToRun() && HadTip(eFeatureTip::DragToMerge1)) {
    // With its run record like any runner: an entry marked running without one would come back
    // at the track's origin in no section after a kill, holding a slot.
    SaveRunStart();
    hamster_.SetState(S::TutorialStartRun);
    return;
  }
  if (CheckSell()) {
    hamster_.SetState(S::Sell);
    TutorialSystem::Instance().TouchTip(eFeatureTip::Sale);
    return;
  }
  // During the tutorial only other hamsters are taken (the own place included).
  Place* target = DropTarget(hamster_);
  // Boxes and empty places send the hamster home. Its own place passes this test, but the check
  // state then finds a hamster that is neither resting nor running and sends it home as well.
  if (target && target->HasHamster())
    hamster_.SetState(S::TutorialCheckHamster, target);
  else
    hamster_.SetState(S::TutorialMoveToPlace);
}

void StateCheckBox::StateStart() {
  Place* own = hamster_.GetPlace();
  // Fetched before the swap, which leaves Place_ without a box. The same goes for own: afterwards
  // GetPlace returns Place_.
  IPlaceBox* box = Place_->GetBox();
  Place_->Swap_Hamster_Box(*own);
  hamster_.SetState(S::MoveToPlace);
  box->MoveToPlace();
}

// ---- onto another hamster ----

void CommonCheckHamster::SwapHamster(Hamster& other, Place& placeOld, eHamsterState move) {
  // The places are exchanged before either state changes, so both glides start with their new
  // targets.
  Place_->Swap_Hamster_Hamster(placeOld);
  other.SetState(move);
  hamster_.SetState(move);
}

void StateCheckHamster::Check() {
  Hamster& t = *Place_->GetHamster();
  Place& own = *hamster_.GetPlace();
  if (t.ID != hamster_.ID) {
    // Only a resting hamster may be swapped, since the swap records both as not running; a runner
    // moved this way would lose its run in the save.
    if (t.GetNowState() == S::Idle)
      SwapHamster(t, own, S::MoveToPlace);
    else
      hamster_.SetState(S::MoveToPlace);
    return;
  }
  // Twins never swap. Two of the last kind, or a twin that is still gliding or merging, just send
  // the dragged one home.
  if (!HasNext(hamster_.ID) || !IsState(t, {S::Idle, S::Running, S::TutorialRunning}))
    hamster_.SetState(S::MoveToPlace);
  else
    hamster_.SetState(S::Merging, Place_);
}

void TutorialCheckHamster::Check() {
  Hamster& t = *Place_->GetHamster();
  Place& own = *hamster_.GetPlace();
  if (t.ID != hamster_.ID) {
    if (t.GetNowState() == S::TutorialIdle)
      SwapHamster(t, own, S::TutorialMoveToPlace);
    else
      hamster_.SetState(S::TutorialMoveToPlace);
    return;
  }
  // The last kind of the line has nothing to become, in the tutorial too.
  if (HasNext(hamster_.ID) && IsState(t, {S::TutorialIdle, S::TutorialRunning}))
    hamster_.SetState(S::TutorialMerging, Place_);
  else
    hamster_.SetState(S::TutorialMoveToPlace);
}

// ---- gliding, merging, running ----

void CommonMoveToPlace::SetMovement(eHamsterState next) {
  Hamster& h = hamster_;
  // The callback asks for the place when the glide ends, as the hamster may have none by then. The
  // level badge is refreshed only after the next state is set.
  glide_ = h.GlideHome(MoveTime, [&h, next] {
    h.SetState(next);
    if (Place* place = h.GetPlace()) place->ShowLevel();
  });
}

void CommonMerging::StateStart() {
  merge_ = hamster_.Merge(Place_, kind_);
  // A merge from the board touches both merge tips, one from the track only the second; other
  // kinds of merge touch none.
  if (kind_ == eMergeKind::Tutorial) {
    TutorialSystem::Instance().TouchCurrTip(eFeatureTip::DragToMerge1);
    TutorialSystem::Instance().TouchCurrTip(eFeatureTip::DragToMerge2);
  } else if (kind_ == eMergeKind::TutorialRun) {
    TutorialSystem::Instance().TouchCurrTip(eFeatureTip::DragToMerge2);
  }
}

void CommonStartRun::StateStart() {
  start_ = hamster_.StartRun(fromSave_, next_);
  if (self_ == S::TutorialStartRun) {
    TutorialSystem::Instance().TouchCurrTip(eFeatureTip::DragToTrack1);
    TutorialSystem::Instance().TouchCurrTip(eFeatureTip::DragToTrack2);
  }
}

void CommonRunning::StateStart() {
  hamster_.ChangeSpriteAlpha(0.5f);
  if (tutorial_ && TutorialSystem::Instance().IsTeachingSale())
    PlaceGroup::Instance().TutorialHamsterReset.Emit(hamster_);
}

void CommonRunning::OnBeginDrag(const engine::PointerEventData&) {
  hamster_.SetState(tutorial_ ? S::TutorialRunDrag : S::RunDrag);
}

// A drag has already switched to a drag state by the time of its release, so what arrives here is
// a plain tap.
void CommonRunning::OnPointerUp(const engine::PointerEventData&) {
  // In the tutorial a tap calls the runner back only once its box has come.
  if (!tutorial_)
    hamster_.SetState(S::EndRun);
  else if (HadTip(eFeatureTip::NewBox))
    hamster_.SetState(S::TutorialEndRun);
}

void CommonRunCheckPlace::CheckPlace() {
  engine::BoxCollider2D* check = hamster_.BoxCollider2DCheckRange();
  if (check && SellGroup::Instance().IsOnSell(*check) && hamster_.IsSellable()) {
    hamster_.SetState(S::RunSell);
    return;
  }
  Place* target = DropTarget(hamster_);
  // Unlike a board drag, the track, boxes and empty places are not looked at: a runner let go
  // there glides home and keeps running.
  if (target && target != hamster_.GetPlace() && target->HasHamster())
    hamster_.SetState(tutorial_ ? S::TutorialRunCheckHamster : S::RunCheckHamster, target);
  else
    hamster_.SetState(tutorial_ ? S::TutorialRunMoveToPlace : S::RunMoveToPlace);
}

void CommonRunCheckHamster::Check() {
  Hamster& t = *Place_->GetHamster();
  const S home = tutorial_ ? S::TutorialRunMoveToPlace : S::RunMoveToPlace;
  if (t.ID != hamster_.ID) {
    if (tutorial_) engine::Log::Info(t.ID);
    hamster_.SetState(home);
    return;
  }
  // The tutorial also accepts twins in the tutorial's resting state. Outside it such a twin is
  // refused, and the runner goes home.
  const bool mergeable =
      tutorial_ ? IsState(t, {S::Idle, S::TutorialIdle, S::Running, S::TutorialRunning})
                : IsState(t, {S::Idle, S::Running, S::TutorialRunning});
  if (!HasNext(hamster_.ID) || !mergeable)
    hamster_.SetState(home);
  else
    hamster_.SetState(tutorial_ ? S::TutorialRunMerging : S::RunMerging, Place_);
}

void CommonRunMoveToPlace::SetMovement(eHamsterState next) {
  Hamster& h = hamster_;
  // The normal look is restored before the running state starts, because that state then sets its
  // own sprite alpha.
  glide_ = h.GlideHome(MoveTime, [&h, next] {
    h.RecoverAnimate();
    h.ShowAnimate(true);
    h.SetState(next);
  });
}

eHamsterState CommonEndRun::NextState() const {
  if (!tutorial_) return S::Idle;
  // Worked out when the flight home begins, not when it ends. With DragToTrack2 already had and no
  // sale being taught, even a tutorial runner comes to rest in plain Idle.
  const bool stayTutorial =
      TutorialSystem::Instance().IsTeachingSale() || !HadTip(eFeatureTip::DragToTrack2);
  return stayTutorial ? S::TutorialIdle : S::Idle;
}

void CommonEndRun::StateEnd() {
  move_.Dispose();
  // Takes back the 0.5 alpha set while running, also when the flight is cut short.
  hamster_.ChangeSpriteAlpha(0);
}

}  // namespace game::hamster_states
