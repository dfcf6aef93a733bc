#include "game/services/AdsCallBack.h"

#include "engine/core/Log.h"
#include "game/services/AdsClient.h"

namespace game {
namespace {
void Run(const CallBackEvent& event) {
  if (event) event();
}

// The wait holds its callback: the client may drop it meanwhile, for a newer request.
engine::Task<void> Closing(std::shared_ptr<AdsCallBack> self) {
  auto wait = self->DelayOnClose();
  co_await wait;
}
}  // namespace

void AdsCallBack::OnLoaded() {
  Run(LoadEvent);
}

void AdsCallBack::OnOpen() {
  Run(OpenEvent);
}

void AdsCallBack::OnClose() {
  Closing(shared_from_this()).Detach();
}

engine::Task<void> AdsCallBack::DelayOnClose() {
  co_await engine::NextFrame();
  Run(CloseEvent);
}

void AdsCallBack::OnPaid() {
  engine::Log::Warning("OnPaid");
}

void AdsCallBack::TimeOutProcess() {
  engine::Log::Warning("Load Failed over 5 seconds，Time Out!!");
  Run(TimeOutEvent);
}

void AdsRewardCallBack::OnFailToLoad() {
  Run(FailToLoadEvent);
}

void AdsRewardCallBack::OnOpen() {
  IsAdReward = false;
  Run(OpenEvent);
}

engine::Task<void> AdsRewardCallBack::DelayOnClose() {
  co_await engine::NextFrame();
  // Copied first: the action may hand the client a new callback, and this one with it.
  const CallBackEvent action = IsAdReward ? CloseEvent : RewardEvent;
  AdsClient* client = adsClient;
  Run(action);
  if (client) client->CreateAndLoadAd();
}

void AdsRewardCallBack::OnFailToShow() {
  Run(FailToShowEvent);
}

void AdsRewardCallBack::OnReward() {
  IsAdReward = true;
}

}  // namespace game
