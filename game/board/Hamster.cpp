/*
 * Runs one hamster on the board: its set-up from an id, its pictures and its looks while dragged.
 * The set-up methods record the id, ask for the pictures, enter a first state and join the update
 * list; from then on updates and pointer events go to the state context. That context is made in
 * Awake, which must therefore run before any set-up. The animated look is borrowed from PoolSystem
 * and goes back through RecoverAnimate, while looks_ holds the load in progress so that a newer
 * one can replace it.
 */
#include "game/board/Hamster.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/templates/FindComponent.h"
#include "game/assets/AtlasStation.h"
#include "game/assets/PoolSystem.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/board/SellGroup.h"
#include "game/core/Common.h"
#include "game/core/UpdateSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/ui/DragLock.h"

namespace game {
namespace {

// The hamster is on its way to the track or runs there: it shows only its stand-by picture.
bool IsOnTrackState(eHamsterState s) {
  using S = eHamsterState;
  return s == S::StartRun || s == S::RecoverRun || s == S::Running || s == S::TutorialStartRun ||
         s == S::TutorialRecoverRun || s == S::TutorialRunning;
}

}  // namespace

void Hamster::Awake() {
  stateContext_ = std::make_unique<HamsterStateContext>(*this);
  speedBoost_.Begin(this, eCoolDownType::SpeedUpSystem);
}

void Hamster::OnEnable() {
  // body_ doubles as the mark that the search was done; if the body was not found, the next enable
  // searches again.
  if (body_) return;  // a pooled hamster keeps what it found the first time
  engine::Node& root = GetNode();
  hitBox_ = root.GetComponent<engine::BoxCollider2D>();
  body_ = root.Find(paths_.body);
  animateParent_ = root.Find(paths_.animateParent);
  if (body_) {
    checkRange_ = body_->GetComponent<engine::BoxCollider2D>();
    sortingGroup_ = body_->GetComponent<engine::SortingGroup>();
  }
  if (engine::Node* l = root.Find(paths_.spriteL))
    spriteL_ = l->GetComponent<engine::SpriteRenderer>();
  if (engine::Node* r = root.Find(paths_.spriteR))
    spriteR_ = r->GetComponent<engine::SpriteRenderer>();
}

void Hamster::OnDestroy() {
  // A load still under way writes to this hamster's members when it resumes, so it is dropped
  // before they go.
  looks_.Dispose();
  if (UpdateSystem::HasInstance()) UpdateSystem::Instance().RemoveFormList(this);
}

void Hamster::Keep(engine::Task<void> routine) {
  StartRoutine(std::move(routine));
}

bool Hamster::IsActive() const {
  return GetNode().ActiveSelf();
}

// ---- set-up from an id ----

void Hamster::SetData(const std::string& id, bool isRun) {
  ID = id;
  mergingInto_.clear();
  MouseSpacing = {};  // a hamster placed anew has not been picked up yet
  PlayerDataSystem::Instance().AddHamsterHave(id);
  if (place_) place_->SetHamster(this, true);
  // The pictures are not waited for. The state below may be set before they arrive, which is why
  // LoadLooks checks the state again.
  auto looks = SetSprite(id);
  SetState(isRun ? eHamsterState::RecoverRun : eHamsterState::Idle);
  UpdateSystem::Instance().AddToList(this);
}

// The id and the place are settled at once; the glide, the state and the update list follow in the
// routine, after the pictures have loaded.
void Hamster::TutorialSetData(const std::string& id, bool isRun,
                              std::optional<engine::Vec2> glideFrom) {
  ID = id;
  mergingInto_.clear();
  MouseSpacing = {};
  PlayerDataSystem::Instance().AddHamsterHave(id);
  if (place_) place_->SetHamster(this, true);
  Keep(TutorialSetDataRoutine(id, isRun, glideFrom));
}

engine::Task<void> Hamster::TutorialSetDataRoutine(std::string id, bool isRun,
                                                   std::optional<engine::Vec2> glideFrom) {
  auto looks = SetSprite(id);
  // LoadLooks sets the body back to its local origin, so the start of the glide can only be set
  // once it has finished.
  co_await looks;
  StartGlideAt(glideFrom);
  SetState(isRun ? eHamsterState::TutorialRecoverRun : eHamsterState::TutorialMoveToPlace);
  UpdateSystem::Instance().AddToList(this);
}

// Leaves place_ alone, whereas SetData and TutorialSetData hand this hamster to it at once.
void Hamster::SetDataBuyMin(const std::string& id, std::optional<engine::Vec2> glideFrom) {
  ID = id;
  mergingInto_.clear();
  MouseSpacing = {};
  PlayerDataSystem::Instance().AddHamsterHave(id);
  auto looks = SetSprite(id);
  StartGlideAt(glideFrom);
  SetState(eHamsterState::MoveToPlace);
  UpdateSystem::Instance().AddToList(this);
}

// Takes only x and y from the given world point and keeps the body's z. Without a point the body
// stays where it is.
void Hamster::StartGlideAt(std::optional<engine::Vec2> glideFrom) {
  if (!glideFrom || !body_) return;
  body_->SetPosition({glideFrom->x, glideFrom->y, body_->Position().z});
}

// ---- looks ----

engine::Task<void> Hamster::SetSprite(std::string id) {
  looks_.Dispose();  // the newest look asked for wins
  auto load = LoadLooks(std::move(id), true);
  // The same load is kept here, so that a later request can drop it, and returned, so that a
  // caller can wait for it.
  looks_ = load.Detach();
  return load;
}

// Unlike SetSprite, this leaves the halves' alpha as it is and keeps the arriving look even in a
// track state.
engine::Task<void> Hamster::SetDragSprite(std::string id) {
  looks_.Dispose();
  auto load = LoadLooks(std::move(id), false);
  looks_ = load.Detach();
  return load;
}

engine::Task<void> Hamster::LoadLooks(std::string id, bool hideHalves) {
  // The old look goes back before the first wait, so it does not stand beside the new one.
  RecoverAnimate();
  if (hideHalves) ChangeSpriteAlpha(0);
  const std::string asset = ResourceStation::Table<HamsterTable>().Asset(id);
  auto loadSprite = AtlasStation::GetSprite(eBundle::HamsterSpriteAtlas, asset);
  engine::SpritePtr flat = co_await loadSprite;
  if (spriteL_) spriteL_->SetSprite(flat);
  if (spriteR_) spriteR_->SetSprite(flat);
  if (body_) body_->SetLocalPosition({0, 0, 0});
  auto get = PoolSystem::Instance().Get<engine::Node>(eBundle::Hamster, asset,
                                                      sFileExtension::Prefab, animateParent_);
  engine::Node* look = co_await get;
  look_ = look;
  // A look from the pool may still carry the position and scale of its last use.
  look->SetLocalPosition({0, 0, 0});
  look->SetLocalScale({1, 1, 1});
  // A look that arrives once the hamster has gone running (restored as a runner) would stand
  // over its faint stand-by picture: it goes back at once.
  if (hideHalves && IsOnTrackState(GetNowState())) RecoverAnimate();
  // A boost change during the load found no look_ and was passed over, so the animation is chosen
  // now. If the look has just gone back, OnCD returns at once.
  OnCD(Boosts::IsCD(eCoolDownType::SpeedUpSystem), eCoolDownType::SpeedUpSystem);
}

void Hamster::OnCD(bool isCD, eCoolDownType type) {
  if (type != eCoolDownType::SpeedUpSystem || !look_) return;
  if (auto* animator = engine::FindComponent<engine::Animator>(*look_, paths_.lookAnimator))
    animator->Play(isCD ? "Speed" : "Idle");
}

void Hamster::RecoverAnimate() {
  if (!look_) return;
  engine::Node* look = look_;
  // Cleared before the hand-over, so a second call finds nothing and the same object is not given
  // back twice.
  look_ = nullptr;
  if (PoolSystem::HasInstance()) PoolSystem::Instance().Recover(look);
}

void Hamster::Rescale(const std::string& id) {
  const float s = ResourceStation::Table<HamsterTable>().Scale_Idle(id);
  GetNode().SetLocalScale({s, s, s});
}

// The left half takes the alpha as given, the right one only 0 or 1: with 0.5 the left is half
// visible and the right hidden, with 1 both show fully. The colour is reset first so that the
// alpha set last stands.
void Hamster::ChangeSpriteAlpha(float a) {
  if (spriteL_) {
    spriteL_->SetColor(engine::Color{});
    spriteL_->SetAlpha(a);
  }
  if (spriteR_) {
    spriteR_->SetColor(engine::Color{});
    spriteR_->SetAlpha(a < 1 ? 0.f : 1.f);
  }
}

// Only switches the body's check box on or off; the look itself is not touched.
void Hamster::ShowAnimate(bool show) {
  if (checkRange_) checkRange_->SetEnabled(show);
}

// ---- dragging ----

void Hamster::MathMouseSpacing(const engine::PointerEventData& pointer) {
  // Remembers where the body was gripped, so that it does not jump to the pointer: with the
  // pointer at x 5 and the body at 4 the spacing is 1, and a pointer at 7 then puts the body at 6.
  const engine::Vec3 body = body_->Position();
  MouseSpacing = {pointer.worldPosition.x - body.x, pointer.worldPosition.y - body.y};
}

void Hamster::DragMove(const engine::PointerEventData& pointer) {
  body_->SetPosition(
      {pointer.worldPosition.x - MouseSpacing.x, pointer.worldPosition.y - MouseSpacing.y, 0});
}

bool Hamster::IsSellable() const {
  return !PlayerDataSystem::Instance().IsMaxHamster(ID);
}

// EndDragLooks needs the same sellLooks value, or the sell area's looks are not set back.
void Hamster::BeginDragLooks(bool sellLooks) {
  if (sortingGroup_) sortingGroup_->SetSorting(std::string(Common::SORTING_LAYER_DRAG), 0);
  PlaceGroup::Instance().ShowSameIDPlaceTips(ID, place_);
  MusicSystem::Instance().PlayRandomSound(ID);
  if (sellLooks && IsSellable()) SellGroup::Instance().ShowRemovePlace();
}

void Hamster::DragLooks(const engine::PointerEventData& pointer, bool sellLooks) {
  // The body moves first, so that the merge tips and the sell area are judged at its new position.
  DragMove(pointer);
  PlaceGroup::Instance().ShowPlaceMergeTips(*this);
  if (sellLooks && IsSellable() && checkRange_)
    SellGroup::Instance().SwitchLightRemove(*checkRange_);
}

void Hamster::EndDragLooks(bool sellLooks) {
  if (sortingGroup_) sortingGroup_->SetSorting(std::string(Common::SORTING_LAYER_HAMSTER), 0);
  PlaceGroup& board = PlaceGroup::Instance();
  board.HidePlaceTips();
  // Released whatever sellLooks says, as are the drawing layer and the place tips.
  DragLock::Instance().IsDragHouse = false;
  if (sellLooks && IsSellable()) SellGroup::Instance().IdleRemoveBucket();
}

// ---- the state machine ----

void Hamster::SetState(eHamsterState s) {
  stateContext_->SetState(s);
}

void Hamster::SetState(eHamsterState s, Place* place) {
  stateContext_->SetState(s, place);
}

eHamsterState Hamster::GetNowState() const {
  // Before Awake there is no context yet, and None is the answer.
  return stateContext_ ? stateContext_->GetNowState() : eHamsterState::None;
}

// ---- engine events ----

void Hamster::UpdateDo() {
  stateContext_->StateUpdate();
}

void Hamster::OnPointerDown(const engine::PointerEventData& e) {
  stateContext_->Forward(&aHamsterState::OnPointerDown, e);
  // The state has handled the press before listeners hear of it. Find allows for a missing board,
  // in which case no signal is sent.
  if (PlaceGroup* board = PlaceGroup::Find()) board->HamsterTouched.Emit();
}

// This handler and those after it only pass the event on, and the current state decides what it
// means; the touch signal belongs to the press alone.
void Hamster::OnBeginDrag(const engine::PointerEventData& e) {
  stateContext_->Forward(&aHamsterState::OnBeginDrag, e);
}

void Hamster::OnDrag(const engine::PointerEventData& e) {
  stateContext_->Forward(&aHamsterState::OnDrag, e);
}

void Hamster::OnEndDrag(const engine::PointerEventData& e) {
  stateContext_->Forward(&aHamsterState::OnEndDrag, e);
}

void Hamster::OnPointerUp(const engine::PointerEventData& e) {
  stateContext_->Forward(&aHamsterState::OnPointerUp, e);
}

}  // namespace game
