#include "game/boosts/CoolDownSystem.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/boosts/CoolDownObservers.h"
#include "game/presentation/MusicSystem.h"
#include "game/state/PlayerDataSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Common.h"
#include "game/services/AdsSystem.h"

namespace game {

void ICDState::UpdateCD() {
  CDSecond = Owner.SecondsLeft();
}

CDStateIdle::CDStateIdle(CoolDownSystem& owner) : ICDState(owner) {
  owner.StateNow = eCoolDownStateNow::Idle;
}

CDStateCD::CDStateCD(CoolDownSystem& owner) : ICDState(owner) {
  owner.StateNow = eCoolDownStateNow::CD;
}

void CDStateCD::StateStart() {
  // The first frame of the countdown is this one.
  UpdateCD();
  if (!Step(engine::Engine::Current().GetTime().UnscaledDeltaTime())) return;
  countdown_ = engine::Scheduler::Current().EveryFrame(
      [this] { Step(engine::Engine::Current().GetTime().UnscaledDeltaTime()); });
}

bool CDStateCD::Step(double frameSeconds) {
  if (CDSecond <= 0) {
    countdown_.Dispose();
    CoolDownSystem& owner = Owner;  // this state goes with the change
    owner.NotifyCDTimeChange(0);
    owner.SetState(eCoolDownStateNow::Idle);
    return false;
  }
  CDSecond -= frameSeconds;
  Owner.NotifyCDTimeChange(CDSecond);
  // The clock has the last word: when the frames ran out, and at least once a second, so a clock
  // moved past the end ends the boost then, whatever the frames counted.
  sinceClock_ += frameSeconds;
  if (CDSecond <= 0 || sinceClock_ >= ClockEverySeconds) {
    sinceClock_ = 0;
    UpdateCD();
  }
  return true;
}

void BoostStateIdle::StateStart() {
  Owner.NotifyCDChange(false);
}

void BoostStateCD::StateStart() {
  Owner.NotifyCDChange(true);
  CDStateCD::StateStart();
}

CoolDownSystem::CoolDownSystem(eCoolDownType type) : type_(type) {
  Boosts::Announce(type, this);
}

CoolDownSystem::~CoolDownSystem() {
  // Nothing is told any more: the owner is going.
  StateContext.SetState(nullptr);
  Boosts::Withdraw(type_, this);
}

void CoolDownSystem::AdsCDCallBack() {
  MusicSystem::Instance().PlaySound(SoundName::AdsFinish);
  if (type_ == eCoolDownType::SpeedUpSystem)
    AnalyticsSystem::FinishAds_SpeedUp();
  else
    AnalyticsSystem::FinishAds_Profit5X();
  const bool first = GrantTime();
  BeforeGrantShows(first);
  if (first)
    SetState(eCoolDownStateNow::CD);
  else
    UpdateCD();  // the running countdown takes the new remainder
  AfterGrantShows();
  PlayerDataSystem::Instance().Save();
}

double CoolDownSystem::SecondsLeft() {
  const engine::DateTime now = Common::Now();
  const double left = engine::MicrosToSeconds(EndTime() - now);
  if (left <= MAX_CD_SECONDS) return left;
  engine::Log::Warning(
      fmt::format("{} {} is {:.0f} seconds away, more than a countdown can hold: no boost",
                  EndTimeName(), EndTime().ToIso8601(), left));
  // A moment ago: the boost has ended, and the record says so from now on.
  SetEndTime(now + engine::Micros(-1));
  return -1e-6;
}

bool CoolDownSystem::IsCD() {
  // A new record stamps its end times with the moment it was made: no time left is no boost, or
  // every new game would start in one that ends a frame later.
  return SecondsLeft() > 0;
}

void CoolDownSystem::Init() {
  SetState(IsCD() ? eCoolDownStateNow::CD : eCoolDownStateNow::Idle);
}

void CoolDownSystem::DoCD() {
  if (type_ == eCoolDownType::SpeedUpSystem)
    AnalyticsSystem::WatchAds_SpeedUp();
  else
    AnalyticsSystem::WatchAds_Profit5X();
  auto callBack = AdsSystem::Instance().NewAdsRewardCallBack();
  // The boost belongs to the game scene; an advert closed after it has gone grants nothing.
  std::weak_ptr<void> life = alive_;
  callBack->CloseEvent = [this, life] {
    if (!life.expired()) AdsCDCallBack();
  };
  AdsSystem::Instance().ShowRewardVideo(std::move(callBack));
}

bool CoolDownSystem::GrantTime() {
  const int seconds = AddTime();
  const engine::DateTime now = Common::Now();
  const bool idle = StateNow == eCoolDownStateNow::Idle;
  // Active: added to the old end, not to now, so stacked advertisements are all honoured.
  engine::DateTime end = (idle ? now : EndTime()) + engine::SecondsToMicros(seconds);
  const engine::DateTime longest = now + engine::SecondsToMicros(MAX_CD_SECONDS);
  if (end > longest) {
    engine::Log::Warning(fmt::format("{} held to {}: a countdown holds no more", EndTimeName(),
                                     longest.ToIso8601()));
    end = longest;
  }
  SetEndTime(end);
  return idle;
}

}  // namespace game
