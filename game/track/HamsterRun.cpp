/*
 * Moves one runner around the track and pays for its laps. SetData places it on a fresh lane and
 * starts the state machine, which UpdateDo then steps; Translation, Angle and RunToStart give the
 * size of the steps from the kind's speed and the two boosts. Crossing the goal starts a short
 * timer, and GetProfit pays when it ends. MoveOut stops the run and the tap boost but leaves that
 * timer alone, so runner and pay have separate lifetimes.
 */
#include "game/track/HamsterRun.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "engine/templates/FindComponent.h"
#include "game/assets/PoolSystem.h"
#include "game/board/BoardEffects.h"
#include "game/core/Common.h"
#include "game/core/UpdateSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/track/Earnings.h"
#include "game/track/HamsterRunGroup.h"
#include "game/track/MoneyEarn.h"
#include "game/track/TrailColors.h"
#include "game/tutorial/TutorialSystem.h"

namespace game {

HamsterRun::HamsterRun(Paths paths) : paths_(std::move(paths)), context_(*this) {}

HamsterRun::~HamsterRun() = default;

void HamsterRun::OnEnable() {
  // A pooled runner can be enabled again, so the lookups and the boost registration are done once.
  if (found_) return;
  found_ = true;
  animate_ = GetNode().Find(paths_.animate);
  smoke_ = GetNode().Find(paths_.smoke);
  trail_ = engine::FindComponent<engine::TrailRenderer>(GetNode(), paths_.trail);
  speedBoost_.Begin(this, eCoolDownType::SpeedUpSystem);  // stays registered while pooled
}

void HamsterRun::OnDestroy() {
  clickBoost_.Dispose();
  goalTimer_.Dispose();
  sprite_.Dispose();
  if (UpdateSystem::HasInstance()) UpdateSystem::Instance().RemoveFormList(this);
}

void HamsterRun::Keep(engine::Task<void> routine) {
  StartRoutine(std::move(routine));
}

engine::Vec3 HamsterRun::RunPosition() const {
  return GetNode().Position();
}

engine::Vec3 HamsterRun::RunEulerAngles() const {
  return GetNode().EulerAngles();
}

// ---- start ----

void HamsterRun::SetData(std::string id, eRunState state) {
  ID = id;
  ClickSpeedUp = 1;
  // The speed boost may already be running when this runner starts, so its state is read here
  // rather than waited for.
  OnCD(Boosts::IsCD(eCoolDownType::SpeedUpSystem), eCoolDownType::SpeedUpSystem);
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  RealSpeed = table.Speed(id);
  MoveStartSpeed = 1;
  // Half the lap speed, but not below the 1 the run-in begins with: speed 3 gives 1.5, speed 1.2
  // gives 1 instead of 0.6.
  StartLimitSpeed = std::max(RealSpeed * 0.5f, 1.f);
  // The lane is set before the fit, which shifts its centres, and both come before SetState, so
  // the first segment begins on the lane it will keep.
  trackPlanner.SetData(0, 0);
  FitLaneToRestoredPosition(state);
  sprite_.Dispose();
  auto sprite = SetSprite(id);
  sprite_ = sprite.Detach();
  SetState(state);
  UpdateSystem::Instance().AddToList(this);
  // From here on the goal trigger counts; OnTriggerEnter2D ignores contacts before this.
  started_ = true;
  // The colour is on loan until MoveOut puts it back, so each start needs its MoveOut before the
  // next.
  NowTrailColor = TrailColors::Instance().GetTrailColor();
  SetTrailRender(NowTrailColor);
  const float s = table.Scale(id);
  GetNode().SetLocalScale({s, s, s});
}

void HamsterRun::FitLaneToRestoredPosition(eRunState state) {
  const engine::Vec3 pos = GetNode().Position();
  float shift = 0;
  constexpr float kJustPast = 1e-3f;
  if (state == eRunState::UpperCircle && pos.y <= trackPlanner.UpperPoint.y &&
      pos.x > trackPlanner.CenterPoint.x)
    shift = pos.y - kJustPast - trackPlanner.UpperPoint.y;
  else if (state == eRunState::DownCircle && pos.y >= trackPlanner.SecondPoint.y &&
           pos.x < trackPlanner.CenterPoint.x)
    shift = pos.y + kJustPast - trackPlanner.SecondPoint.y;
  // Zero means neither case applied: a runner exactly level with the centre still gets a shift of
  // 0.001 up or down.
  if (shift == 0) return;
  // Both centres move together, so the straights keep their length.
  trackPlanner.UpperPoint.y += shift;
  trackPlanner.SecondPoint.y += shift;
}

engine::Task<void> HamsterRun::SetSprite(std::string id) {
  // The old look goes back before the wait, so the runner does not wear two at once.
  if (look_) Recover();
  auto get = PoolSystem::Instance().Get<engine::Node>(
      eBundle::HamsterRun, ResourceStation::Table<HamsterTable>().Asset(id) + "_Run",
      sFileExtension::Prefab, animate_);
  engine::Node* look = co_await get;
  // A pooled look may still carry the transform of its last use.
  look->SetLocalPosition({0, 0, 0});
  look->SetLocalScale({1, 1, 1});
  look->SetLocalRotation(engine::Quat::Identity());
  look_ = look;
  if (smoke_) smoke_->SetActive(true);
}

void HamsterRun::Recover() {
  if (look_ && PoolSystem::HasInstance()) PoolSystem::Instance().Recover(look_);
  look_ = nullptr;
}

// ---- motion ----

void HamsterRun::SetRunEndPosition(eRunState runState) {
  if (runState == eRunState::Ready) {
    GetNode().SetPosition(trackPlanner.StraightUpEndPoint());
    return;
  }
  // The cast goes by number, so the sections in both enums must keep equal values.
  AnimalRun::SetRunEndPosition(eAnimalRunState(int(runState)));
}

// The boosts multiply: with the speed boost and a tap together the runner goes 2 x 2 = 4 times as
// fast. Angle uses the same factors, so curves and straights speed up alike.
engine::Vec3 HamsterRun::Translation() const {
  return engine::Vec3{0, 1, 0} *
         (RealSpeed * SpeedUpPower * moveSpeed * ClickSpeedUp * DeltaTime());
}

float HamsterRun::Angle() const {
  return turnSpeed * RealSpeed * SpeedUpPower * ClickSpeedUp * DeltaTime();
}

void HamsterRun::RunToStart() {
  const float dt = DeltaTime();
  // Speed 4 starts at 1, gains 2 per second and reaches its limit of 2 after half a second; at
  // speed 2 or less the limit is 1 and the pace stays even.
  MoveStartSpeed = std::min(MoveStartSpeed + RealSpeed * dt * 0.5f, StartLimitSpeed);
  engine::Node& n = GetNode();
  const engine::Vec3 to = trackPlanner.StraightUpEndPoint() - n.Position();
  const float distance = to.Length();
  const float step = MoveStartSpeed * SpeedUpPower * moveSpeed * ClickSpeedUp * dt;
  // The last step lands on the end point instead of passing it, so a runner let go level with
  // it cannot pace back and forth below the arrival height.
  if (distance <= step)
    n.SetPosition(trackPlanner.StraightUpEndPoint());
  else if (distance > 0)
    n.SetPosition(n.Position() + to * (step / distance));
  if (ArrivalStraightUpEndPoint()) SetState(eRunState::UpperCircle);
}

// ---- boosts and taps ----

void HamsterRun::SetTrailRender(const std::string& hex) {
  if (!trail_) return;
  // Opaque black remains if the text is rejected as a colour.
  engine::Color c{0, 0, 0, 255};
  try {
    c = Common::HexToColor(hex).ToColor();
  } catch (const std::invalid_argument&) {
  }
  trail_->SetColors(c, c);
}

void HamsterRun::OnCD(bool isCD, eCoolDownType type) {
  if (type != eCoolDownType::SpeedUpSystem) return;
  if (trail_) {
    trail_->Clear();
    if (isCD)
      trail_->Show();
    else
      trail_->Hide();
  }
  // The same 2 as Earnings::SpeedUp; change both together, or the income shown no longer matches
  // the laps.
  SpeedUpPower = isCD ? 2.f : 1.f;
}

void HamsterRun::OnPointerDown(const engine::PointerEventData&) {
  MusicSystem::Instance().PlayRandomSound(ID);
  clickBoost_.Dispose();  // ClickSpeedUp stays as it is; the new boost sets it again
  ClickSpeedUp = 2;
  // During the speed boost the trail belongs to OnCD, so a tap neither restarts it here nor hides
  // it when the tap runs out.
  if (!Boosts::IsCD(eCoolDownType::SpeedUpSystem) && trail_ && !trail_->Emitting()) {
    trail_->Clear();
    trail_->Show();
  }
  // Taps extend the boost but do not stack: a second tap at 0.6 s keeps the factor at 2 and ends
  // it at 1.6 s.
  clickBoost_ = Common::Timer(ClickBoostTime, [this] {
    ClickSpeedUp = 1;
    if (!Boosts::IsCD(eCoolDownType::SpeedUpSystem) && trail_ && trail_->Emitting()) {
      trail_->Clear();
      trail_->Hide();
    }
  });
}

// ---- the goal ----

void HamsterRun::OnTriggerEnter2D(engine::BoxCollider2D& other) {
  if (!started_ || other.GetNode().Name().find(GoalName) == std::string::npos) return;
  // Touching the line again within the delay restarts the wait, so both touches bring one pay.
  goalTimer_.Dispose();
  // The lap is the kind's that crossed the line: called back or handed out again within the
  // tenth, the runner still pays it, and only it.
  goalTimer_ = Common::Timer(GoalDelay, [this, id = ID, x = GetNode().Position().x] {
    goalTimer_.MarkFinished();
    // The amount follows the runner while it still runs as the same kind; otherwise it shows at
    // the x of the crossing.
    Keep(GetProfit(id, started_ && ID == id ? GetNode().Position().x : x));
    // Not the runner's: the tutorial goes on even if the runner is called back meanwhile.
    Common::Timer(TipDelay, [] { TutorialSystem::Instance().ActiveTipTask(); });
  });
}

engine::Task<void> HamsterRun::GetProfit(std::string id, float x) {
  MusicSystem::Instance().PlaySound(SoundName::AddMoney);
  HamsterRunGroup* group = HamsterRunGroup::Find();
  const bool bonus = group && group->IsBonusProfit();
  // Bonus, decorations and profit boost are read now, not when the line was crossed.
  const BigFloat pay = Earnings::Lap(ResourceStation::Table<HamsterTable>().Profit(id), bonus,
                                     PlayerDataSystem::Instance().FeatureDeco(),
                                     Boosts::IsCD(eCoolDownType::Profit5XSystem));
  // The money is added before the wait below, so the pay does not depend on the floating amount
  // being loaded.
  ValueSystem::Instance().AddMoney(pay);
  const engine::Vec3 goal = group ? group->GoalPos() : engine::Vec3{};
  ShowParticle("ParticleEarn", goal);
  const engine::Vec3 at{x, goal.y, 0};
  auto get = PoolSystem::Instance().Get<MoneyEarn>(eBundle::Game, "MoneyEarn",
                                                   sFileExtension::Prefab, nullptr);
  MoneyEarn* earn = co_await get;
  if (earn) earn->Show(at, pay);
}

// ---- leaving ----

void HamsterRun::MoveOut() {
  SetState(eRunState::None);
  // Otherwise the timer could change the speed and trail of a runner that has already left.
  clickBoost_.Dispose();
  // A lap whose line it crossed is still paid (the kind was taken at the line).
  started_ = false;
  // Only a colour of the pool goes back; the stand-in of an empty pool is nobody's.
  if (!NowTrailColor.empty() && NowTrailColor != "000000")
    TrailColors::Instance().PutTrailColor(NowTrailColor);
  // Emptied so that a second MoveOut cannot put the same colour back twice.
  NowTrailColor.clear();
  SetTrailRender(Transparent);
  if (smoke_) smoke_->SetActive(false);
  AnimalRun::MoveOut();
}

}  // namespace game
