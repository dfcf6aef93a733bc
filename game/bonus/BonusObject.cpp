/*
 * Carries the bonus runner through its visits. Show restores the saved segment, joins the update
 * list and starts the stay's timer. From then on UpdateDo drives the segment machine, which calls
 * the Run methods here. Taps reach RandomBonus, which pays coins or queues the boost's offer. The
 * timer, the offer and the last paid tap all end in MoveOut, which saves the segment for the next
 * Show.
 */
#include "game/bonus/BonusObject.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/assets/PoolSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/board/BoardEffects.h"
#include "game/bonus/BonusPay.h"
#include "game/boosts/CoolDownObservers.h"
#include "game/core/Common.h"
#include "game/core/UpdateSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/SmallTables.h"
#include "game/track/MoneyEarn.h"
#include "game/ui/DragLock.h"
#include "game/ui/UIStation.h"

namespace game {

BonusObject::BonusObject(Paths paths) : paths_(std::move(paths)), context_(*this) {}

BonusObject::~BonusObject() = default;

// The setup runs on the first enabling only. Repeating it would put the runner back at
// StartPosition while LastState may name a segment elsewhere on the track.
void BonusObject::OnEnable() {
  if (made_) return;
  made_ = true;
  particleGroup_ = GetNode().Find(paths_.particleGroup);
  GetNode().SetPosition(StartPosition);
  SetSpeed();
}

void BonusObject::OnDestroy() {
  DisappearTimer.Dispose();
  if (UpdateSystem::HasInstance()) UpdateSystem::Instance().RemoveFormList(this);
}

engine::Task<void> BonusObject::Send() {
  auto get = PoolSystem::Instance().Get<BonusObject>(eBundle::Game, ObjName, sFileExtension::Prefab,
                                                     nullptr);
  BonusObject* bonus = co_await get;
  if (bonus) bonus->Show();
}

void BonusObject::SetSpeed() {
  BonusObjectSpeed = ResourceStation::Table<ValueTable>().BonusObjectSpeed();
}

// ---- a visit ----

void BonusObject::Show() {
  MusicSystem::Instance().PlaySound(SoundName::BonusShow);
  ShowSmoke();
  // The next tap draws a new value for this visit. TouchTimes is left alone: after three paid taps
  // last time, two more end this visit.
  IsRandom = false;
  visiting_ = true;
  trackPlanner.SetData(0, 0);
  SetState(LastState);
  UpdateSystem::Instance().AddToList(this);
  if (particleGroup_) particleGroup_->SetActive(true);
  GetNode().SetLocalScale({1, 1, 1});
  // An earlier stay's timer must not end the new visit.
  DisappearTimer.Dispose();
  DisappearTimer = Common::Timer(StayTime, [this] { MoveOut(); });
}

void BonusObject::MoveOut() {
  // Once per visit: the stay's end and the last tap may fall in one frame.
  if (!visiting_) return;
  visiting_ = false;
  // The smoke comes before the state change, so it rises where the runner was seen and not at the
  // segment's end it snaps to.
  ShowSmoke();
  DisappearTimer.Dispose();
  // Read before the change to None. Afterwards GetState would give None, and the next visit would
  // stand still.
  LastState = context_.GetState();
  SetState(eBonusObjectState::None);
  if (particleGroup_) particleGroup_->SetActive(false);
  AnimalRun::MoveOut();
}

void BonusObject::ShowSmoke() {
  ShowParticle("ParticleSmoke", GetNode().Position());
}

// ---- taps ----

void BonusObject::OnPointerDown(const engine::PointerEventData&) {
  if (DragLock::Instance().IsDragHouse) return;
  RandomBonus();
}

BigFloat BonusObject::GetMultiple() {
  return BonusPay::Multiple(engine::Engine::Current().Random().Range(0, BonusPay::MultipleCount));
}

BigFloat BonusObject::AddMoney() {
  const BigFloat profit =
      ResourceStation::Table<HamsterTable>().Profit(PlayerDataSystem::Instance().GetMaxHamster());
  return BonusPay::Base(profit, Boosts::IsCD(eCoolDownType::SpeedUpSystem));
}

void BonusObject::RandomBonus() {
  if (!visiting_) return;
  // One draw serves the whole visit, so tapping again cannot reroll it. A value of 0.5 pays on
  // every tap; 0.2 brings the offer, or coins for as long as the profit boost runs.
  if (!IsRandom) {
    IsRandom = true;
    RandomValue = engine::Engine::Current().Random().Value();
  }
  if (RandomValue < OfferChance && !Boosts::IsCD(eCoolDownType::Profit5XSystem)) {
    if (UIStation* station = UIStation::Find()) station->AddToLine(eUI::AdsProfit5X, {});
    MoveOut();
    return;
  }
  // With a profit of 100, the speed boost and a multiplier of 1.3, this is 100 x 8 x 2 x 1.3 =
  // 2080. It is rounded once, so the amount credited is also the amount shown.
  const BigFloat pay = (AddMoney() * GetMultiple()).Round();
  ValueSystem::Instance().AddMoney(pay);
  StartRoutine(ShowBonusMoney(pay));
  if (++TouchTimes >= MaxTouchTimes) {
    TouchTimes = 0;
    MoveOut();
  }
}

engine::Task<void> BonusObject::ShowBonusMoney(BigFloat money) {
  MusicSystem::Instance().PlaySound(SoundName::BonusCoins);
  // Taken before the wait below, because the runner may have moved on or left by the time the pool
  // answers.
  const engine::Vec3 at = GetNode().Position();
  ShowParticle("ParticleEarn", at);
  auto get = PoolSystem::Instance().Get<MoneyEarn>(eBundle::Game, "MoneyEarn",
                                                   sFileExtension::Prefab, nullptr);
  MoneyEarn* earn = co_await get;
  if (earn) earn->Show({at.x, at.y, 0}, money);
}

// ---- motion ----

engine::Vec3 BonusObject::Translation() const {
  // BonusObjectSpeed scales this step and the turn in Angle alike, so straights and curves speed
  // up together.
  return engine::Vec3{0, 1, 0} * (moveSpeed * BonusObjectSpeed * DeltaTime());
}

float BonusObject::Angle() const {
  return turnSpeed * BonusObjectSpeed * DeltaTime();
}

// Runs after the base class's motion, so FrontZ replaces whatever depth that left; x and y are
// kept.
void BonusObject::DrawInFront() {
  engine::Node& n = GetNode();
  const engine::Vec3 p = n.Position();
  n.SetPosition({p.x, p.y, FrontZ});
}

void BonusObject::RunStraightUp() {
  AnimalRun::RunStraightUp();
  DrawInFront();
}

void BonusObject::RunStraightDown() {
  AnimalRun::RunStraightDown();
  DrawInFront();
}

void BonusObject::RunUpperCircle() {
  AnimalRun::RunUpperCircle();
  DrawInFront();
}

void BonusObject::RunDownCircle() {
  AnimalRun::RunDownCircle();
  DrawInFront();
}

void BonusObject::SetRunEndPosition(eBonusObjectState state) {
  // Converted by number, so the two enums must keep the same values or the runner snaps to the
  // wrong segment's end.
  AnimalRun::SetRunEndPosition(eAnimalRunState(int(state)));
}

}  // namespace game
