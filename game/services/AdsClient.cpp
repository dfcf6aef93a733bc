/*
 * Links the advert service's events to the game's current callback, which may be null, and keeps
 * an advert loading. A failed load arms a real-time timer in delayset that calls LoadAd again; a
 * successful load cancels it. RunRewardVideo starts a detached task that opens the loading popup,
 * polls until the advert is loaded and shows it, or reports a time-out. Create must come before
 * LoadAd, which does nothing while there is no advert object.
 */
#include "game/services/AdsClient.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Common.h"
#include "game/ui/UIStation.h"

namespace game {

AdsClient::~AdsClient() {
  delayset.Dispose();
}

void AdsClient::OnLoaded() {
  engine::Log::Info(fmt::format("ads OnLoaded. {}, {}", Sender(), Common::Now().ToIso8601()));
  if (adsCallBack) adsCallBack->OnLoaded();
  CancelDelayLoad();
}

void AdsClient::OnFailedToLoad(int code, const std::string& message) {
  engine::Log::Warning(
      fmt::format("OnFailToLoad. GetCode() = {}, Error Message = {}", code, message));
  if (adsCallBack) adsCallBack->OnFailToLoad();
  DelayLoad(DELAY_SECONDS);
}

void AdsClient::DelayLoad(double seconds) {
  CancelDelayLoad();
  delayset = engine::Scheduler::Current().After(
      seconds,
      [this] {
        // The spent handle is cleared before the load, so IsDelayLoading is already false and a
        // failure reported from inside LoadAd can store a new timer here without losing it.
        delayset = {};
        LoadAd();
      },
      engine::TimeKind::Real);
}

void AdsClient::CreateAndLoadAd() {
  Create();
  LoadAd();
}

void AdsClient::OnOpening() {
  engine::Log::Info(fmt::format("ads OnOpening. {}", Sender()));
  if (adsCallBack) adsCallBack->OnOpen();
}

void AdsClient::OnClosed() {
  engine::Log::Info(fmt::format("ads OnClosed. {}", Sender()));
  if (adsCallBack) adsCallBack->OnClose();
}

void AdsClient::OnPaid(long long valueMicros, const std::string& /*currency*/) {
  engine::Log::Info(fmt::format("ads OnPaid {}, AdValue = {}", Sender(), valueMicros));
  if (adsCallBack) adsCallBack->OnPaid();
}

void AdsClient::TimeOutProcess() {
  if (adsCallBack) adsCallBack->TimeOutProcess();
}

// The waiting task uses this object's members, so it is stopped before they are destroyed; the
// base destructor then drops the reload timer.
ClientRewarded::~ClientRewarded() {
  waiting_.Dispose();
}

std::string ClientRewarded::Sender() const {
  return RewardedAd ? RewardedAd->Describe() : "no advert of " + AdUnitID;
}

void ClientRewarded::Create() {
  RewardedAd = service_.CreateRewardedAd(AdUnitID, *this);
}

void ClientRewarded::LoadAd() {
  if (RewardedAd) RewardedAd->LoadAd();
}

// Replaces the base version whole, so a change to its logging or callback has to be made here too.
void ClientRewarded::OnFailedToLoad(int code, const std::string& message) {
  engine::Log::Warning(
      fmt::format("OnFailToLoad. GetCode() = {}, Error Message = {}", code, message));
  if (adsCallBack) adsCallBack->OnFailToLoad();
  // Code 1 means the service had nothing to show: asking again soon would not help.
  DelayLoad(code == 1 ? 30.0 : DELAY_SECONDS);
}

void ClientRewarded::CheckToLoadAd() {
  if (!IsDelayLoading() && !(RewardedAd && RewardedAd->IsLoaded())) LoadAd();
}

void ClientRewarded::OnFailedToShow(const std::string& message) {
  engine::Log::Warning(fmt::format("OnFailToShow. {}, {}", Sender(), message));
  // A null callback, or one that is not an AdsRewardCallBack, makes the cast yield null, and the
  // event is then only logged.
  if (auto* reward = dynamic_cast<AdsRewardCallBack*>(adsCallBack.get())) reward->OnFailToShow();
}

void ClientRewarded::OnRewarded(const std::string& type, double amount) {
  engine::Log::Info(fmt::format("OnRewarded. {}, Type = {}, Amount = {}", Sender(), type, amount));
  if (auto* reward = dynamic_cast<AdsRewardCallBack*>(adsCallBack.get())) reward->OnReward();
}

void ClientRewarded::RunRewardVideo() {
  waiting_.Dispose();
  waiting_ = WaitAndShow().Detach();
}

engine::Task<void> ClientRewarded::WaitAndShow() {
  if (UIStation* popups = UIStation::Find()) {
    auto veil = engine::AsChild(popups->Open(eUI::Loading));
    co_await veil;
  }
  auto hideVeil = [] { UIStation::HidePopup(eUI::Loading); };
  // Counted in single precision a tenth at a time, as the service has always counted: 5.0 is
  // first reached after 51 waits, about 5.1 seconds.
  float counter = 0;
  while (true) {
    // Tested before the time limit, so an advert that becomes ready during the last wait is still
    // shown.
    if (RewardedAd && RewardedAd->IsLoaded()) {
      engine::Log::Info(fmt::format("ad Time {}", counter));
      RewardedAd->Show();
      hideVeil();
      co_return;
    }
    if (counter >= 5.0f) {
      hideVeil();
      TimeOutProcess();
      co_return;
    }
    co_await engine::WaitRealSeconds(0.1);
    counter += 0.1f;
  }
}

}  // namespace game
