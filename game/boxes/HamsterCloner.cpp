/*
 * Places boxes and hamsters on the board, both for the spawner's own loop and for callers such as
 * the tutorial. The loop lives in context_, whose states call back into DropRandomBox and
 * SetState. Most placements pick a random free place and start the place's own coroutine, which
 * Keep runs on this component; on a full board they do nothing.
 */
#include "game/boxes/HamsterCloner.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/SmallTables.h"
#include "game/tutorial/TutorialSystem.h"

namespace game {

void HamsterCloner::OnEnable() {
  // Enabling can happen more than once; a live subscription is kept, so one tip does not restart
  // the wait twice.
  if (tipTouched_.IsActive()) return;
  // Parked until the second run to the track is done.
  tipTouched_ = TutorialSystem::Instance().TipTouched.Connect([this](eFeatureTip tip) {
    if (tip == eFeatureTip::DragToTrack2) SetState(eClonerState::Wait);
  });
}

void HamsterCloner::OnDestroy() {
  // The tip goes first: its handler calls SetState, which would build a new context if it ran
  // after the reset below.
  tipTouched_.Dispose();
  // The states' per-frame subscriptions go with the context.
  if (context_) context_->SetState(eClonerState::None);
  context_.reset();
}

void HamsterCloner::Init() {
  context_ = std::make_unique<ClonerStateContext>(*this);
  TutorialSystem::Instance().SetAction(eFeatureTip::NewBox, [this] { DropTutorialBox(); });
  // The new context has already begun in Wait. This either parks it in Tutorial or starts Wait
  // over with a fresh draw.
  SetState(TutorialSystem::Instance().HadTip(eFeatureTip::DragToTrack2) ? eClonerState::Wait
                                                                        : eClonerState::Tutorial);
}

void HamsterCloner::SetState(eClonerState state) {
  // A state may be set before Init has run, so the context is made on demand.
  if (!context_) context_ = std::make_unique<ClonerStateContext>(*this);
  context_->SetState(state);
}

eClonerState HamsterCloner::StateNow() const {
  return context_ ? context_->StateNow() : eClonerState::None;
}

Place* HamsterCloner::RandomEmptyPlace() const {
  const std::vector<Place*> empty = PlaceGroup::Instance().ListEmptyPlace();
  if (empty.empty()) return nullptr;
  const int index = engine::Engine::Current().Random().Range(0, int(empty.size()));
  // The clamp keeps the index valid even if the draw returns its upper bound: with 3 free places,
  // 3 becomes 2.
  return empty[std::size_t(std::clamp(index, 0, int(empty.size()) - 1))];
}

void HamsterCloner::CloneBox(eBoxType boxType, const std::string& id) {
  if (Place* place = RandomEmptyPlace()) Keep(place->CloneBox(boxType, id, true));
}

void HamsterCloner::CloneHamster(const std::string& id) {
  if (Place* place = RandomEmptyPlace()) Keep(place->CloneHamster(id, false, true));
}

engine::Task<Hamster*> HamsterCloner::BuyHamster(const std::string& id) {
  Place* place = RandomEmptyPlace();
  if (!place) return engine::FromResult<Hamster*>(nullptr);
  // The buyer saves the purchase whole (the place's entry is in the record at once).
  return place->BuyHamster(id, false, false);
}

Place* HamsterCloner::TutorialBuyPlace() const {
  const auto& places = PlaceGroup::Instance().Places();
  // An index past the end is skipped, so a board of two places can still offer place 1.
  for (int index : {2, 1})
    if (index < int(places.size()) && places[std::size_t(index)]->IsEmpty())
      return places[std::size_t(index)];
  return nullptr;
}

bool HamsterCloner::TutorialCloneHamster(const std::string& id,
                                         std::optional<engine::Vec2> glideFrom,
                                         std::function<void()> placed) {
  Place* place = TutorialBuyPlace();
  if (!place) return false;
  // The true returned below means only that a place was found. The hamster arrives later, and
  // `placed` marks that moment.
  Keep(PlaceLessonHamster(place->TutorialCloneHamster(id, false, true, glideFrom),
                          std::move(placed)));
  return true;
}

// Both arguments are taken by value: a coroutine can outlive the call that started it, and
// references to the caller's objects could dangle by then.
engine::Task<void> HamsterCloner::PlaceLessonHamster(engine::Task<void> clone,
                                                     std::function<void()> placed) {
  co_await clone;
  if (placed) placed();
}

void HamsterCloner::DropTutorialBox() {
  PlaceGroup& board = PlaceGroup::Instance();
  const int index = board.TutorialBoxPlace();
  // Leaving here also skips TouchTip, so the NewBox step is not marked as done when there is no
  // place for its box.
  if (index < 0) return;
  TutorialCloneBox(eBoxType::Tutorial, board.Stage2ndHamster(), index);
}

void HamsterCloner::TutorialCloneBox(eBoxType boxType, const std::string& id, int placeIdx) {
  const auto& places = PlaceGroup::Instance().Places();
  if (placeIdx >= 0 && placeIdx < int(places.size()))
    Keep(places[std::size_t(placeIdx)]->CloneBox(boxType, id, true));
  TutorialSystem::Instance().TouchTip(eFeatureTip::NewBox);
}

void HamsterCloner::DropRandomBox() {
  // The hamster is drawn before a place is sought, so even a full board uses up a random draw.
  // Swapping the two would change which drops a seed replays.
  if (const std::optional<std::string> id = RandomBoxHamster()) CloneBox(eBoxType::Common, *id);
}

// Goes from the best hamster to its level, uses that level as the text key of a CloneTable row,
// draws a level within the row's range and looks up the current stage's hamster of that level.
std::optional<std::string> HamsterCloner::RandomBoxHamster() {
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  const CloneTable& clone = ResourceStation::Table<CloneTable>();
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  const std::string key = std::to_string(hamsters.Level(data.GetMaxHamster()));
  const int lo = clone.Min(key), hi = clone.Max(key);
  // A row of 2 to 4 draws from Range(2, 5), and the clamp turns a 5, should it come, into 4. If
  // the row's maximum is below its minimum, the minimum alone counts: 4 and 2 always give level 4.
  const int level = std::clamp(engine::Engine::Current().Random().Range(lo, std::max(lo, hi) + 1),
                               lo, std::max(lo, hi));
  std::optional<std::string> id = hamsters.LevelToID(data.NowScene(), level);
  if (!id)
    engine::Log::Warning(
        fmt::format("No hamster of level {} in stage {} for a box", level, data.NowScene()));
  return id;
}

void RegisterClonerComponents() {
  engine::ComponentRegistry::Register(
      "HamsterCloner", [](engine::Node& n, engine::SettingsReader& s) {
        n.AddComponent<HamsterCloner>().IsStopRunTime = s.Bool("isStopRunTime", false);
      });
}

}  // namespace game
