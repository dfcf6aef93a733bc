/*
 * Keeps the list of places in board order and moves their contents between the save record and the
 * scene. Init picks a layout strategy by level, lets it build the places, then restores each place
 * from the record entry with the same index. A later level rise goes through the same steps for
 * the added places, after a delay. SetAllPlaces runs the other way and writes each place back. The
 * remaining methods scan the list for drop targets, merge hints and tutorial positions, so an
 * earlier place usually wins a tie.
 */
#include "game/board/PlaceGroup.h"

#include <fmt/format.h>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Hamster.h"
#include "game/board/IPlaceBox.h"
#include "game/board/Place.h"
#include "game/board/PlaceCloneStrategy.h"
#include "game/core/Common.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tutorial/TutorialSystem.h"

namespace game {

// Constructor and destructor are defined here because the header only forward-declares
// PlaceCloneStrategyContext, and the unique_ptr member needs the complete type to delete it.
PlaceGroup::PlaceGroup() = default;
PlaceGroup::~PlaceGroup() = default;

// The flag keeps the board registered once as a level observer, however often it is enabled;
// OnDestroy reads the same flag to know whether there is anything to undo.
void PlaceGroup::OnEnable() {
  ObserveRunGroup();
  if (!observingLevel_) {
    observingLevel_ = true;
    ValueSystem::Instance().RegisterLevel(this);
  }
}

void PlaceGroup::OnLevelChange(int level) {
  // Before the board is laid out the level only says what to lay out.
  if (!laidOut_ || level <= level_) return;
  // Stored before the timer starts, so a repeated notice of the same level schedules nothing. With
  // level_ at 3, a notice of 4 starts one timer and a second 4 is dropped by the test above.
  level_ = level;
  growth_.Add(Common::Timer(AddPlaceDelay, [this] { AddPlace(); }));
}

// Called from OnEnable and again from Init; the IsActive test stops the second call from
// subscribing twice.
void PlaceGroup::ObserveRunGroup() {
  // The board hears from the track whenever its runners change.
  if (IHamsterRunGroup* group = HamsterRunGroupLink::Get(); group && !haveHamsterRun_.IsActive())
    haveHamsterRun_ =
        group->RegisterHaveHamsterRun([this](bool have) { RefreshHaveHamsterRun(have); });
}

void PlaceGroup::OnDestroy() {
  // Pending growth timers capture this, so they are dropped before the board goes away.
  growth_.Clear();
  if (observingLevel_ && ValueSystem::HasInstance()) ValueSystem::Instance().UnRegisterLevel(this);
  haveHamsterRun_.Dispose();
}

// ---- start-up and growth ----

engine::Task<void> PlaceGroup::Init(std::optional<engine::Vec2> lessonFrom) {
  // A run group that came up after the board was enabled is there by now.
  ObserveRunGroup();
  // The task is kept in init_ as well as returned, so WaitInitialized and Initializing report on
  // the very work started here.
  init_ = InitSequence(lessonFrom);
  StartRoutine(init_);
  return init_;
}

engine::Task<void> PlaceGroup::InitSequence(std::optional<engine::Vec2> lessonFrom) {
  // Level and flag are both set before the first await, so a level rise that arrives while places
  // are still loading is compared with the right level and not ignored.
  level_ = ValueSystem::Instance().Level();
  laidOut_ = true;
  SetPlaceCloneStrategy();
  auto recover = context_->RecoverPlace();
  co_await recover;
  // Restoring walks places_, so it has to wait until the strategy has put the places on the board.
  auto restore = RecoverPlaceState(lessonFrom);
  co_await restore;
  SetTutorial();
}

// The strategy is chosen anew from the current level, then the growth runs as a routine of this
// component. The returned task is that same routine; the level timer starts it and does not wait
// for it.
engine::Task<void> PlaceGroup::AddPlace() {
  SetPlaceCloneStrategy();
  auto add = AddPlaceSequence();
  StartRoutine(add);
  return add;
}

engine::Task<void> PlaceGroup::AddPlaceSequence() {
  // Marks where the new places begin. With 5 places before and 6 after, only index 5 is restored;
  // if the strategy adds none, the loop does not run.
  const std::size_t before = places_.size();
  auto add = context_->AddPlace();
  co_await add;
  // A place the record already held an entry for (kept while the board was smaller) takes it,
  // instead of starting empty and having the next save erase it.
  for (std::size_t i = before; i < places_.size(); ++i) {
    // Nothing brings a hamster in here: a lesson hamster among them starts on its place.
    auto restore = RestorePlaceLogged(*places_[i], std::nullopt);
    // One place at a time, and failures are already logged inside, so a bad entry does not stop
    // the growth.
    co_await restore;
  }
}

// Replaces the context with one built for the level of this moment. Level 7 still takes the
// two-column layout and 8 the next one; 0 or a negative level also falls to the last branch.
void PlaceGroup::SetPlaceCloneStrategy() {
  const int level = ValueSystem::Instance().Level();
  std::unique_ptr<IPlaceCloneStrategy> strategy;
  if (level == 1)
    strategy = std::make_unique<PlaceCloneLv1>(*this);
  else if (level >= 2 && level <= 7)
    strategy = std::make_unique<PlaceCloneLv2_7>(*this, level);
  else
    strategy = std::make_unique<PlaceCloneLv8_More>(*this, level);
  context_ = std::make_unique<PlaceCloneStrategyContext>(std::move(strategy));
}

void PlaceGroup::AddPlaceList(Place& place) {
  // The id is the size before the push, which keeps id and index equal: on a board of 4 the new
  // place gets id 4. Taking it after push_back would shift it by one and pair the place with
  // another entry of the record.
  place.PlaceID = int(places_.size());
  // Named by its index as soon as it is on the board, so a place added by a level-up is found
  // under the same name as one restored at start-up.
  place.GetNode().SetName(std::to_string(place.PlaceID));
  places_.push_back(&place);
}

// ---- restoring and saving ----

engine::Task<void> PlaceGroup::RecoverPlaceState(std::optional<engine::Vec2> lessonFrom) {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  // A signed count, so that negative indexes compare correctly. With 5 places, entries -1 and 5
  // are reported and 4 is not.
  const int count = int(places_.size());
  // Entries for places this board does not have are kept in the record as they are.
  for (const auto& [index, entry] : data.PlaceStates())
    if (index < 0 || index >= count)
      engine::Log::Warning(fmt::format(
          "the save names place {} but the board has places 0 to {}: that entry is kept, unused",
          index, count - 1));
  for (Place* place : places_) {
    place->GetNode().SetName(std::to_string(place->PlaceID));
    auto restore = RestorePlaceLogged(*place, lessonFrom);
    co_await restore;
  }
}

// Confines a failure to its own place: the error is logged and the caller's loop goes on to the
// next one.
engine::Task<void> PlaceGroup::RestorePlaceLogged(Place& place,
                                                  std::optional<engine::Vec2> lessonFrom) {
  try {
    auto restore = RestorePlace(place, lessonFrom);
    co_await restore;
  } catch (const engine::TaskCancelled&) {
    // Cancellation is passed on, because swallowing it would let the caller's loop carry on
    // restoring the places that follow.
    throw;
  } catch (const std::exception& e) {
    engine::Log::Error(fmt::format("place {}: {}", place.GetNode().Name(), e.what()));
  }
}

// Turns one record entry into what stands on the place. A box type takes precedence over a bare
// hamster id, and an entry with neither leaves the place as it is. An entry that can't be
// understood is handed to KeepUnread, from where SetAllPlaces writes it back unchanged.
engine::Task<void> PlaceGroup::RestorePlace(Place& place, std::optional<engine::Vec2> lessonFrom) {
  // A local copy, so the entry read here stays the same across the awaits below, whatever happens
  // to the record meanwhile.
  const PlaceSaveState entry = PlayerDataSystem::Instance().GetPlaceState(place.PlaceID);
  const std::string id = entry.HamsterID.value_or("");
  const bool known = ResourceStation::Table<HamsterTable>().Contains(id);
  const auto unreadable = [&](const std::string& why) {
    engine::Log::Error(fmt::format("place {}: {}; the entry is kept and the place stays closed",
                                   place.GetNode().Name(), why));
    place.KeepUnread(entry);
  };
  if (entry.BoxType != eBoxType::None) {
    const int type = int(entry.BoxType);
    // The saved number may match no enumerator, so the range is tested on the integer before the
    // value is used as a box type.
    if (type < int(eBoxType::Common) || type > int(eBoxType::Tutorial))
      unreadable(fmt::format("box type {} is not a box this game knows", type));
    else if (!known)
      unreadable(fmt::format("the box holds hamster {}, a kind this game does not know",
                             engine::Quoted(id)));
    else {
      auto clone = place.CloneBox(entry.BoxType, id, false);
      co_await clone;
    }
  } else if (!id.empty()) {
    if (!known)
      unreadable(fmt::format("hamster {} is a kind this game does not know", engine::Quoted(id)));
    else if (TutorialSystem::Instance().HadTip(eFeatureTip::DragToTrack2)) {
      auto clone = place.CloneHamster(id, entry.IsRun, false);
      co_await clone;
    } else {
      // Until the DragToTrack2 tip has been had, the hamster comes back through the tutorial's
      // path, the one branch that uses lessonFrom.
      auto clone = place.TutorialCloneHamster(id, entry.IsRun, false, lessonFrom);
      co_await clone;
    }
  }
}

// Checks once a frame. A task that was never started is not valid, so a call before Init returns
// at once instead of waiting for it.
engine::Task<void> PlaceGroup::WaitInitialized() const {
  while (init_.IsValid() && !init_.IsDone()) co_await engine::NextFrame();
}

// The order of the branches decides what is saved: an unread entry first, then a box present, a
// box on its way, a purchase on its way, and last the hamster itself. Testing for a hamster sooner
// would record a place whose box or purchase is still pending as empty.
void PlaceGroup::SetAllPlaces() {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  for (Place* place : places_) {
    const int id = place->PlaceID;
    // The entry goes back exactly as it was read, so data this game could not interpret survives
    // the save.
    if (const auto& kept = place->Unread()) {
      data.GetPlaceState(id) = *kept;
    } else if (IPlaceBox* box = place->GetBox()) {
      data.SetPlaceStateForBox(id, box->GetBoxType(), box->HamsterID(), false);
    } else if (const auto& coming = place->PendingBox()) {
      data.SetPlaceStateForBox(id, coming->BoxType, coming->HamsterID.value_or(""), false);
    } else if (const auto& bought = place->PendingBuy()) {
      data.SetPlaceStateForHamster(id, *bought, false, false);
    } else if (Hamster* h = place->GetHamster(); !h) {
      // This null test must stay ahead of the two branches below, which dereference h.
      data.SetPlaceStateEmpty(id, false);
    } else if (h->HamsterRun) {
      // With a runner present, its live position, angle and state are recorded, whatever state the
      // hamster reports. Only x and y of the position are kept.
      HamsterRunSaveState run;
      const engine::Vec3 pos = h->HamsterRun->RunPosition();
      run.Pos = {pos.x, pos.y};
      run.Angle = h->HamsterRun->RunEulerAngles();
      run.State = h->HamsterRun->GetState();
      data.SetPlaceStataRun(id, h->ID, run, false);
    } else if (const eHamsterState s = h->GetNowState();
               s == eHamsterState::RecoverRun || s == eHamsterState::TutorialRecoverRun) {
      // Its runner is not on the track yet: the saved run stays as it was.
      data.SetPlaceStataRun(id, h->ID, data.GetPlaceState(id).HamsterRunSaveState, false);
    } else {
      data.SetPlaceStateForHamster(id, h->SaveID(), false, false);
    }
  }
}

// ---- board questions ----

Place* PlaceGroup::GetOnPlace(const engine::BoxCollider2D& box, engine::Vec3 pos) const {
  // Overlap decides which places qualify and distance only ranks them. Overlapping places at 1.2,
  // 0.8 and 0.8 give the second: 0.8 beats 1.2, and the strict comparison keeps the third from
  // replacing it.
  Place* best = nullptr;
  float bestDistance = FarAway;
  for (Place* place : places_) {
    if (!place->IsOnPlace(box)) continue;
    const float d = Common::Distance(pos, place->GetNode().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = place;
    }
  }
  return best;
}

std::vector<Place*> PlaceGroup::ListEmptyPlace() const {
  std::vector<Place*> out;
  for (Place* place : places_)
    if (place->IsEmpty()) out.push_back(place);
  return out;
}

bool PlaceGroup::IsFull() const {
  for (Place* place : places_)
    if (place->IsEmpty()) return false;
  return true;
}

// True when the board offers nothing to open, fill or pair up: no empty place, no box and no id
// twice. Ids a, b, a fail at the third place. A board without places gives false.
bool PlaceGroup::IsAllDifferent() const {
  if (places_.empty()) return false;
  std::vector<std::string> seen;
  for (Place* place : places_) {
    if (place->IsEmpty() || place->HasBox()) return false;
    Hamster* h = place->GetHamster();
    if (!h) continue;  // an entry kept unread
    if (std::find(seen.begin(), seen.end(), h->ID) != seen.end()) return false;
    seen.push_back(h->ID);
  }
  return true;
}

// Merge hints rely on this test, so a hamster in a state not listed here, such as one being moved
// to its place, is not lit.
bool PlaceGroup::CanMergeState(const Hamster& hamster) {
  switch (hamster.GetNowState()) {
    case eHamsterState::Idle:
    case eHamsterState::TutorialIdle:
    case eHamsterState::Running:
    case eHamsterState::TutorialRunning:
      return true;
    default:
      return false;
  }
}

// ---- merge hints ----

void PlaceGroup::ShowSameIDPlaceTips(const std::string& id, const Place* samePlace) {
  // A kind with no next one can't be merged, so no place is lit for it.
  if (ResourceStation::Table<HamsterTable>().Next(id) == HamsterTable::NoNext) return;
  for (Place* place : places_) {
    Hamster* h = place->GetHamster();
    if (place != samePlace && h && h->ID == id && CanMergeState(*h)) place->ShowSameID();
  }
}

void PlaceGroup::ShowPlaceMergeTips(const Hamster& hamster) {
  // The general hint comes first, so that the place under the dragged hamster gets the
  // merge-target look after its same-id look.
  ShowSameIDPlaceTips(hamster.ID, hamster.GetPlace());
  engine::BoxCollider2D* check = hamster.BoxCollider2DCheckRange();
  if (!check || !hamster.TransformSortingGroup()) return;
  Place* place = GetOnPlace(*check, hamster.TransformSortingGroup()->Position());
  // Hovering over its own place is no merge, since the hamster there would be the dragged one
  // itself.
  if (!place || place == hamster.GetPlace()) return;
  Hamster* t = place->GetHamster();
  if (t && t->ID == hamster.ID &&
      ResourceStation::Table<HamsterTable>().Next(hamster.ID) != HamsterTable::NoNext &&
      CanMergeState(*t))
    place->ShowMergeTarget();
}

void PlaceGroup::HidePlaceTips() {
  for (Place* place : places_) place->CancelSameID();
}

// ---- the tutorial's questions ----

bool PlaceGroup::HasAnyIdleHamster() const {
  for (Place* place : places_)
    if (place->HasIdleHamster()) return true;
  return false;
}

// Takes the first match in board order and flattens z to 0; without a match the origin is
// returned, which callers can't tell from a real position there. The box version below works the
// same way.
engine::Vec3 PlaceGroup::FingerPositionWithHamster() const {
  for (Place* place : places_)
    if (place->HasHamster()) {
      const engine::Vec3 p = place->Finger_Position();
      return {p.x, p.y, 0};
    }
  return {0, 0, 0};
}

engine::Vec3 PlaceGroup::FingerPositionWithBox() const {
  for (Place* place : places_)
    if (place->HasBox()) {
      const engine::Vec3 p = place->OpenBox_Position();
      return {p.x, p.y, 0};
    }
  return {0, 0, 0};
}

engine::Vec3 PlaceGroup::MaxHamsterFinger_Position() const {
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  // Starting at 0 with a strict comparison, only levels above 0 can win, and ties stay with the
  // earlier place: levels 3, 5, 5 give the second. If no idle hamster qualifies, best stays 0 and
  // the first place is pointed at.
  int bestLevel = 0;
  std::size_t best = 0;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    Hamster* h = places_[i]->GetHamster();
    if (!h || h->GetNowState() != eHamsterState::Idle) continue;
    const int level = table.Level(h->ID);
    if (level > bestLevel) {
      bestLevel = level;
      best = i;
    }
  }
  // Must precede the indexing below, as best is 0 even on a board without places.
  if (places_.empty()) return engine::Vec3{0, 0, 0};
  const engine::Vec3 p = places_[best]->Finger_Position();
  return engine::Vec3{p.x, p.y, 0};
}

Place* PlaceGroup::GetPlaceWithMinimumHamster() const {
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  Place* best = nullptr;
  int bestLevel = 0;
  for (Place* place : places_) {
    Hamster* h = place->GetHamster();
    if (!h) continue;
    const int level = table.Level(h->ID);
    // The null test on best lets the first hamster in, whatever its level, so bestLevel needs no
    // artificial maximum. Equal levels keep the earlier place.
    if (!best || level < bestLevel) {
      best = place;
      bestLevel = level;
    }
  }
  return best;
}

Place* PlaceGroup::GetPlaceWithMinimumIdleHamster() const {
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  Place* best = nullptr;
  int bestLevel = 0;
  for (Place* place : places_) {
    // This test also stands in for a null check: GetHamster is dereferenced below on the strength
    // of it.
    if (!place->HasTutoriaIdleHamster()) continue;
    const int level = table.Level(place->GetHamster()->ID);
    if (!best || level < bestLevel) {
      best = place;
      bestLevel = level;
    }
  }
  return best;
}

std::string PlaceGroup::Stage2ndHamster() const {
  return ResourceStation::Table<HamsterTable>()
      .Stage2ndHamster(PlayerDataSystem::Instance().NowScene())
      .value_or("");
}

// Registers OpenBall as the OpenBox tip's action. InitSequence calls this last, once restored
// boxes are on their places and can be pointed at.
void PlaceGroup::SetTutorial() {
  TutorialSystem& tutorial = TutorialSystem::Instance();
  tutorial.SetAction(eFeatureTip::OpenBox, [this] { OpenBall(); });
}

int PlaceGroup::TutorialBoxPlace() const {
  // The size test matters on small boards: with 2 places, index 2 is skipped and only index 1 is
  // considered.
  for (int i : {PLACE_1st_IDX, PLACE_2nd_IDX})
    if (i < int(places_.size()) && places_[std::size_t(i)]->IsEmpty()) return i;
  return -1;
}

void PlaceGroup::OpenBall() {
  const engine::Vec3 box = FingerPositionWithBox();
  // The tip is shifted from the box's own point: a box at (1.5, 2) puts it at (1.75, 3).
  TutorialSystem::Instance().ShowTip(eFeatureTip::OpenBox, {box.x + 0.25f, box.y + 1.f});
}

// The flag alone is not enough; the group is asked as well, and nothing happens if it is gone by
// then.
void PlaceGroup::RefreshHaveHamsterRun(bool haveRatRun) {
  IHamsterRunGroup* group = HamsterRunGroupLink::Get();
  if (haveRatRun && group && group->IsRunCountGE2())
    TutorialSystem::Instance().TouchTip(eFeatureTip::RunCountGE2);
}

// ---- the sale lesson's switch ----

void PlaceGroup::ChangeAllHamsterState() {
  for (Place* place : places_) {
    Hamster* h = place->GetHamster();
    if (!h) continue;
    switch (h->GetNowState()) {
      case eHamsterState::Running:
        h->SetState(eHamsterState::TutorialRunning);
        break;
      case eHamsterState::MoveToPlace:
        h->SetState(eHamsterState::TutorialMoveToPlace);
        break;
      case eHamsterState::Idle:
        h->SetState(eHamsterState::TutorialIdle);
        break;
      default:
        engine::Log::Error(fmt::format("place {}, Rat.RatNowState = {}", place->GetNode().Name(),
                                       HamsterStateName(h->GetNowState())));
    }
  }
}

// The exact inverse of ChangeAllHamsterState; a state pair added to one switch has to be added to
// the other, or those hamsters stay in their tutorial state.
void PlaceGroup::UndoAllHamsterState() {
  for (Place* place : places_) {
    Hamster* h = place->GetHamster();
    if (!h) continue;
    switch (h->GetNowState()) {
      case eHamsterState::TutorialRunning:
        h->SetState(eHamsterState::Running);
        break;
      case eHamsterState::TutorialIdle:
        h->SetState(eHamsterState::Idle);
        break;
      case eHamsterState::TutorialMoveToPlace:
        h->SetState(eHamsterState::MoveToPlace);
        break;
      case eHamsterState::Sell:
        break;  // the one whose sale ends the lesson is leaving
      default:
        engine::Log::Error(fmt::format("place {}, Rat.RatNowState = {}", place->GetNode().Name(),
                                       HamsterStateName(h->GetNowState())));
    }
  }
}

}  // namespace game
