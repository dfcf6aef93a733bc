#include "game/board/Place.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/TextRenderer.h"
#include "game/assets/AtlasStation.h"
#include "game/assets/PoolSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Hamster.h"
#include "game/board/IPlaceBox.h"
#include "game/board/PlaceGroup.h"
#include "game/core/Common.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/SmallTables.h"

namespace game {

bool IsOverlapping(const engine::BoxCollider2D& a, const engine::BoxCollider2D& b) {
  // The engine's inclusive test of the world boxes; unlike BoxCollider2D::Overlap it also
  // counts a box switched off (a runner's stand-by still takes drops).
  return engine::Bounds2D::Overlaps(a.WorldBounds(), b.WorldBounds());
}

void Place::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  engine::Node& n = GetNode();
  checkRange_ = n.GetComponent<engine::BoxCollider2D>();
  if (engine::Node* f = n.Find(parts_.floor)) floor_ = f->GetComponent<engine::SpriteRenderer>();
  badge_ = n.Find(parts_.badge);
  if (badge_) badgeSprite_ = badge_->GetComponent<engine::SpriteRenderer>();
  if (engine::Node* t = n.Find(parts_.badgeText))
    badgeText_ = t->GetComponent<engine::TextRenderer>();
  unknown_ = n.Find(parts_.unknown);
  // A new place shows no badge.
  if (badge_) badge_->SetActive(false);
  if (badgeText_) badgeText_->SetText("");
  auto floors = LoadFloors();
  floors.Detach();
}

void Place::KeepUnread(PlaceSaveState entry) {
  unread_ = std::move(entry);
  if (unknown_) unknown_->SetActive(true);
}

engine::Task<void> Place::LoadFloors() {
  std::weak_ptr<void> alive = GetNode().Lifetime();
  for (std::size_t i = 0; i < SpritesPlace.size(); ++i) {
    auto load = AtlasStation::GetSprite(eBundle::PropsAtlas, parts_.floors[i]);
    engine::SpritePtr sprite = co_await load;
    // The place may be gone after the wait, so its lifetime is checked before any member is
    // touched.
    if (alive.expired()) co_return;
    SpritesPlace[i] = sprite;
  }
  // A floor asked for while its picture was still loading was only remembered in floorIndex_; this
  // call shows it.
  ShowFloor(floorIndex_);
}

void Place::ShowFloor(int index) {
  floorIndex_ = index;
  if (floor_ && SpritesPlace[std::size_t(index)])
    floor_->SetSprite(SpritesPlace[std::size_t(index)]);
}

// World position with the offset added and z kept: a place at (2, 3) gives (2.5, 2).
engine::Vec3 Place::Finger_Position() const {
  const engine::Vec3 p = GetNode().Position();
  return {p.x + FingerOffset.x, p.y + FingerOffset.y, p.z};
}

engine::Vec3 Place::OpenBox_Position() const {
  const engine::Vec3 p = GetNode().Position();
  return {p.x + OpenBoxOffset.x, p.y + OpenBoxOffset.y, p.z};
}

// Judged by the runner object, not by the hamster's state, so a runner being dragged or gliding
// home still counts while that object exists.
bool Place::IsRunning() const {
  return hamster_ && hamster_->HamsterRun != nullptr;
}

bool Place::HasIdleHamster() const {
  return hamster_ && hamster_->GetNowState() == eHamsterState::Idle;
}

bool Place::HasTutoriaIdleHamster() const {
  return hamster_ && hamster_->GetNowState() == eHamsterState::TutorialIdle;
}

bool Place::IsEmpty() const {
  return !hamster_ && !box_ && !unread_ && !pendingBuy_ && !pendingBox_;
}

bool Place::IsOnPlace(const engine::BoxCollider2D& box) const {
  return checkRange_ && IsOverlapping(*checkRange_, box);
}

// ---- what stands here ----

void Place::SetHamster(Hamster* hamster, bool showLevel) {
  // Only this side of the link is set: the caller also calls SetPlace on the hamster and writes
  // the record.
  hamster_ = hamster;
  if (hamster_) hamster_->TransformRoot().SetParent(&GetNode());
  if (showLevel) ShowLevel();
}

void Place::SetBox(IPlaceBox* box) {
  box_ = box;
  if (box_) box_->BoxNode().SetParent(&GetNode());
  ShowLevel();
}

void Place::ShowLevel() {
  if (!hamster_ || box_ || hamster_->ID.empty()) {
    if (badge_) badge_->SetActive(false);
    if (badgeText_) badgeText_->SetText("");
    return;
  }
  if (badge_) badge_->SetActive(true);
  const int level = ResourceStation::Table<HamsterTable>().Level(hamster_->ID);
  if (badgeText_) badgeText_->SetText(std::to_string(level));
  TintBadge(level);
}

void Place::TintBadge(int level) {
  if (!badgeSprite_) return;
  const LevelColorTable& colours = ResourceStation::Table<LevelColorTable>();
  badgeSprite_->SetColor(colours.PlaceColor(std::to_string(level)).ToColor());
}

// ---- placing hamsters and boxes ----

void Place::AnnouncePlaced() {
  if (PlaceGroup* board = PlaceGroup::Find()) board->BoardChanged.Emit();
}

engine::Task<Hamster*> Place::TakeHamster() {
  auto get = PoolSystem::Instance().Get<Hamster>(eBundle::Game, "Hamster", sFileExtension::Prefab,
                                                 &GetNode());
  Hamster* hamster = co_await get;
  if (!hamster) throw std::runtime_error("the Hamster template has no Hamster");
  // A pooled hamster still holds the state it left in (a twin merged away while running): its
  // new kind's look must not be taken for a runner's and dropped.
  hamster->SetState(eHamsterState::None);
  co_return hamster;
}

engine::Task<Hamster*> Place::SpawnHamster(std::string id, bool isRun) {
  auto take = TakeHamster();
  Hamster* hamster = co_await take;
  SetHamster(hamster, true);
  hamster->SetPlace(this);
  hamster->TransformRoot().SetLocalPosition({0, 0, 0});
  const float s = ResourceStation::Table<HamsterTable>().Scale_Idle(id);
  hamster->TransformRoot().SetLocalScale({s, s, s});
  hamster->SetData(id, isRun);
  co_return hamster;
}

engine::Task<void> Place::CloneHamster(std::string id, bool isRun, bool doSave) {
  auto spawn = SpawnHamster(id, isRun);
  co_await spawn;
  PlayerDataSystem::Instance().SetPlaceStateForHamster(PlaceID, id, isRun, doSave);
  AnnouncePlaced();
}

engine::Task<Hamster*> Place::BuyHamster(std::string id, bool isRun, bool doSave) {
  // Taken at once, and the record says so: a buyer can save the purchase whole before the
  // hamster has come from the pool.
  pendingBuy_ = id;
  PlayerDataSystem::Instance().SetPlaceStateForHamster(PlaceID, id, isRun, false);
  auto spawn = SpawnHamster(id, isRun);
  Hamster* hamster = co_await spawn;
  pendingBuy_.reset();
  if (doSave) PlayerDataSystem::Instance().Save();
  AnnouncePlaced();
  co_return hamster;
}

void Place::BuyLvMinHamster(const std::string& id, std::optional<engine::Vec2> glideFrom) {
  // The place is the buyer's from now on, and the record says so before the buyer's save: the
  // hamster itself arrives when the pool hands one over.
  pendingBuy_ = id;
  PlayerDataSystem::Instance().SetPlaceStateForHamster(PlaceID, id, false, false);
  StartRoutine(ArriveBought(id, glideFrom));
}

engine::Task<void> Place::ArriveBought(std::string id, std::optional<engine::Vec2> glideFrom) {
  auto take = TakeHamster();
  Hamster* hamster = co_await take;
  pendingBuy_.reset();
  hamster->SetPlace(this);
  SetHamster(hamster, false);
  hamster->TransformRoot().SetLocalPosition({0, 0, 0});
  hamster->Rescale(id);
  hamster->SetDataBuyMin(id, glideFrom);
  AnnouncePlaced();
}

engine::Task<void> Place::TutorialCloneHamster(std::string id, bool isRun, bool doSave,
                                               std::optional<engine::Vec2> glideFrom) {
  // Taken at once, so that a second purchase before the pool hands the hamster over goes to the
  // other lesson place.
  pendingBuy_ = id;
  auto take = TakeHamster();
  Hamster* hamster = co_await take;
  pendingBuy_.reset();
  SetHamster(hamster, true);
  hamster->SetPlace(this);
  hamster->TransformRoot().SetLocalPosition({0, 0, 0});
  hamster->TutorialSetData(id, isRun, glideFrom);
  PlayerDataSystem::Instance().SetPlaceStateForHamster(PlaceID, id, isRun, doSave);
}

engine::Task<void> Place::CloneBox(eBoxType boxType, std::string id, bool doSave) {
  // Taken at once, and the record says so, as for a bought hamster: nothing else lands here
  // while the box comes, and a save meanwhile keeps it.
  PlaceSaveState pending;
  pending.HamsterID = id;
  pending.BoxType = boxType;
  pendingBox_ = pending;
  PlayerDataSystem::Instance().SetPlaceStateForBox(PlaceID, boxType, id, false);
  auto get = PoolSystem::Instance().Get<IPlaceBox>(eBundle::Game, "Box", sFileExtension::Prefab,
                                                   &GetNode());
  IPlaceBox* box = co_await get;
  if (!box) throw std::runtime_error("the Box template has no box");
  pendingBox_.reset();
  SetBox(box);
  box->ResetlocalPosition();
  box->ResetlocalScale();
  box->SetBox(boxType, id);
  box->SetPlace(this);
  // A new box (a restored one is not saved again) is in the log before its save.
  if (doSave) engine::Log::Info(fmt::format("A box of {} on place {}", id, PlaceID));
  PlayerDataSystem::Instance().SetPlaceStateForBox(PlaceID, boxType, id, doSave);
}

// ---- a dragged hamster takes this place ----

void Place::Swap_Hamster_Box(Place& own) {
  Hamster* h = own.hamster_;
  IPlaceBox* box = box_;
  if (!h || !box) return;  // the drop resolution asks only with both there
  // box_ is still set, so this call leaves the badge hidden; the ShowLevel after box_ is cleared
  // brings it up.
  SetHamster(h, true);
  h->SetPlace(this);
  own.hamster_ = nullptr;
  own.ShowLevel();
  own.SetBox(box);
  box->SetPlace(&own);
  box_ = nullptr;
  ShowLevel();
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  // The first write stays in memory and the second one saves, so a single save carries both halves
  // of the swap.
  data.SetPlaceStateForBox(own.PlaceID, box->GetBoxType(), box->HamsterID(), false);
  data.SetPlaceStateForHamster(PlaceID, h->ID, false, true);
}

void Place::Swap_Hamster_Hamster(Place& own) {
  Hamster* h = own.hamster_;
  Hamster* t = hamster_;
  if (!h || !t) return;  // a swap takes two hamsters
  h->TransformRoot().SetParent(&GetNode());
  h->SetPlace(this);
  own.SetHamster(t, true);
  t->SetPlace(&own);
  SetHamster(h, true);
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  // Neither is marked as running: the drop states swap only with a resting hamster, and runners
  // never swap. If hamster A from place 3 lands on B at place 5, entry 3 becomes B unsaved, then
  // entry 5 becomes A and both are saved.
  data.SetPlaceStateForHamster(own.PlaceID, t->ID, false, false);
  data.SetPlaceStateForHamster(PlaceID, h->ID, false, true);
}

// The caller must have checked IsEmpty on this place, because hamster_ is overwritten without a
// look at what it held.
void Place::HamsterMoveEmpty(Place& own) {
  Hamster* h = own.hamster_;
  if (!h) return;
  hamster_ = h;
  h->TransformRoot().SetParent(&GetNode());
  h->SetPlace(this);
  ShowLevel();
  own.hamster_ = nullptr;
  own.ShowLevel();
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  // Emptying the old entry before the saving write keeps the hamster from being stored on two
  // places.
  data.SetPlaceStateEmpty(own.PlaceID, false);
  data.SetPlaceStateForHamster(PlaceID, h->ID, false, true);
}

}  // namespace game
