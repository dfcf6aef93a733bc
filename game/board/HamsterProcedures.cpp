// What the hamster's states set going: gliding home, merging, starting and ending a run, selling
// and leaving the board.
#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/assets/PoolSystem.h"
#include "game/board/BoardEffects.h"
#include "game/board/Hamster.h"

#include <any>
#include "game/board/HamsterRunGroupLink.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/board/SellGroup.h"
#include "game/core/UpdateSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/ShopTable.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

bool IsRunningState(eHamsterState s) {
  return s == eHamsterState::Running || s == eHamsterState::TutorialRunning;
}

}  // namespace

engine::TweenHandle Hamster::GlideHome(float time, std::function<void()> done) {
  // The root snaps home while the body stays where it is on screen, then glides after it.
  const engine::Vec3 world = body_->Position();
  GetNode().SetLocalPosition({0, 0, 0});
  Rescale(ID);
  body_->SetPosition(world);
  return engine::Tweens().MoveLocal(*body_, {0, 0, 0}, time).OnComplete(std::move(done));
}

void Hamster::LeaveTrack() {
  if (!HamsterRun) return;
  if (IHamsterRunGroup* track = HamsterRunGroupLink::Get()) track->MoveOutHamster(HamsterRun);
  HamsterRun = nullptr;
}

void Hamster::MoveOut() {
  if (UpdateSystem::HasInstance()) UpdateSystem::Instance().RemoveFormList(this);
  RecoverAnimate();
  engine::Tweens().KillTarget(body_);
  place_ = nullptr;
  HamsterRun = nullptr;
  mergingInto_.clear();
  PoolSystem::Instance().Recover(&GetNode());
}

// ---- merging ----

engine::Handle Hamster::Merge(Place* target, eMergeKind kind) {
  mergeAnimation_.Dispose();
  PerformMerge(target, kind);
  // Stops the merge's animation wherever it is: the halves' moves end where they were going, and
  // nothing moves them after.
  return engine::Handle::Make([this] {
    mergeAnimation_.Dispose();
    engine::TweenManager& tweens = engine::Tweens();
    if (spriteL_) tweens.KillTarget(&spriteL_->GetNode(), true);
    if (spriteR_) tweens.KillTarget(&spriteR_->GetNode(), true);
  });
}

void Hamster::PerformMerge(Place* target, eMergeKind kind) {
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  const std::string next = table.Next(ID);
  const bool fromTrack = kind == eMergeKind::Run || kind == eMergeKind::TutorialRun;
  // A merge from the track in the tutorial leaves the milestones be.
  NewKindCheck(next, kind != eMergeKind::TutorialRun);
  if (fromTrack) {
    ShowAnimate(true);
    LeaveTrack();
  }
  Hamster* twin = target->GetHamster();
  if (kind == eMergeKind::Tutorial && hitBox_) hitBox_->SetEnabled(true);
  if (twin) {
    if (IsRunningState(twin->GetNowState())) {
      twin->body_->SetLocalPosition({0, 0, 0});
      twin->LeaveTrack();
    }
    twin->MoveOut();
  }
  Place* own = place_;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  if (own) {
    own->SetHamster(nullptr, true);
    data.SetPlaceStateEmpty(own->PlaceID, false);
  }
  place_ = target;
  target->SetHamster(this, true);
  // Experience of the pair's own level, not the result's; merging pays no money.
  ValueSystem::Instance().AddExp(table.Level(ID));
  mergingInto_ = next;
  data.SetPlaceStateForHamster(target->PlaceID, next, false, true);
  const eHamsterState after = kind == eMergeKind::Tutorial || kind == eMergeKind::TutorialRun
                                  ? eHamsterState::TutorialIdle
                                  : eHamsterState::Idle;
  auto animation = MergeAnimation(next, after);
  mergeAnimation_ = StartRoutine(std::move(animation));
}

void Hamster::NewKindCheck(const std::string& next, bool tutorialTip) {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  if (!data.HaveHamster(next)) {
    if (UIStation* popups = UIStation::Find()) popups->AddToLine(eUI::NewHamster, {std::any(next)});
    data.AddHamsterHave(next);
    data.SetMaxHamster(next);
    AnalyticsSystem::NewHamster(ResourceStation::Table<HamsterTable>().Level(next));
  }
  if (tutorialTip) TutorialSystem::Instance().CheckNewHamsterTip(next);
}

engine::Task<void> Hamster::MergeAnimation(std::string next, eHamsterState after) {
  engine::TweenManager& tweens = engine::Tweens();
  engine::Node& left = spriteL_->GetNode();
  engine::Node& right = spriteR_->GetNode();
  // The two halves still carry the old kind's picture.
  GetNode().SetLocalPosition({0, 0, 0});
  Rescale(next);
  body_->SetLocalPosition({0, 0, 0});
  RecoverAnimate();
  ChangeSpriteAlpha(1);
  co_await engine::NextFrame();
  tweens.MoveLocalX(left, -MergeSpread, FuseTweenTime);
  tweens.MoveLocalX(right, MergeSpread, FuseTweenTime);
  co_await engine::WaitSeconds(FuseTweenTime);
  const engine::Vec3 shake{MergeShake, MergeShake, 0};
  tweens.ShakePosition(left, FuseTweenTime, shake, 100, 90, true);
  tweens.ShakePosition(right, FuseTweenTime, shake, 100, 90, true);
  co_await engine::WaitSeconds(FuseTweenTime);
  tweens.MoveLocalX(left, 0, FuseTweenTime);
  tweens.MoveLocalX(right, 0, FuseTweenTime);
  co_await engine::WaitSeconds(FuseTweenTime);
  MusicSystem::Instance().PlaySound(SoundName::Fuse);
  const engine::Vec3 at = body_->Position() + engine::Vec3{0, ParticleRise, 0};
  ShowParticle("ParticleCloner", at);
  ShowParticle("ParticleSmoke", at);
  ChangeSpriteAlpha(0);
  body_->SetActive(true);
  SetData(next, false);
  SetState(after);
}

// ---- the track ----

engine::Handle Hamster::StartRun(bool fromSave, eHamsterState next) {
  RecoverAnimate();
  ShowAnimate(false);
  ChangeSpriteAlpha(0.5f);
  auto run = RunStart(fromSave, next);
  return StartRoutine(std::move(run));
}

engine::Task<void> Hamster::RunStart(bool fromSave, eHamsterState next) {
  IHamsterRunGroup* track = HamsterRunGroupLink::Get();
  // Without a run group (a scene without the track), a hamster saved as running waits in this
  // state on its place as the stand-by picture, and its saved run is kept.
  if (!track || !place_) co_return;
  engine::Task<IHamsterRun*> moveIn =
      fromSave
          ? track->MoveInHamster(
                ID, PlayerDataSystem::Instance().GetPlaceState(place_->PlaceID).HamsterRunSaveState)
          : track->MoveInHamster(ID, body_->Position());
  IHamsterRun* runner = co_await moveIn;
  if (!runner) {
    // The track took no runner (no free slot for a saved one): the hamster rests on its place
    // and is recorded as resting, so nothing is lost and the next save agrees with the board.
    PlayerDataSystem::Instance().SetPlaceStateForHamster(place_->PlaceID, ID, false, false);
    ShowAnimate(true);
    SetState(next == eHamsterState::TutorialRunning ? eHamsterState::TutorialIdle
                                                    : eHamsterState::Idle);
    Keep(SetSprite(ID));
    co_return;
  }
  HamsterRun = runner;
  SetState(next);
}

engine::Handle Hamster::EndRun(eHamsterState next) {
  auto looks = SetDragSprite(ID);
  ShowAnimate(true);
  if (HamsterRun) body_->SetPosition(HamsterRun->RunPosition());
  LeaveTrack();
  return engine::Tweens().MoveLocal(*body_, {0, 0, 0}, EndRunMoveTime).OnComplete([this, next] {
    SetState(next);
  });
}

// ---- selling ----

void Hamster::Sell(bool fromTrack) {
  MusicSystem::Instance().PlaySound(SoundName::BonusCoins);
  const BigFloat price = ResourceStation::Table<ShopTable>().Cost(ID);  // 0 for a kind not sold
  ValueSystem::Instance().AddMoney(price);
  // Before the sale's save, as a purchase is logged before its own.
  engine::Log::Info(fmt::format("Sold {} for {}", ID, price.ToString()));
  if (place_) PlayerDataSystem::Instance().SetPlaceStateEmpty(place_->PlaceID, true);
  ShowParticle("ParticleRemove", body_->Position());
  SellGroup::Instance().IdleRemoveBucket();
  if (fromTrack) LeaveTrack();
  if (place_) place_->SetHamster(nullptr, true);
  place_ = nullptr;
  if (PlaceGroup* board = PlaceGroup::Find()) board->BoardChanged.Emit();
  MoveOut();
}

}  // namespace game
