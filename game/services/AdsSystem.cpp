/*
 * Chooses the advertising service, starts it once and leads reward requests to the one rewarded
 * client. That client is made only when the service answers Initialize. From then on a request
 * becomes the client's current callback, asks for a load if none is ready or due, and starts the
 * wait that shows it.
 */
#include "game/services/AdsSystem.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/services/HouseAdService.h"

namespace game {

AdsSystem::AdsSystem() = default;
AdsSystem::~AdsSystem() = default;

engine::IRewardedAdService& AdsSystem::Service() {
  if (engine::IPlatform* platform = engine::Engine::Current().Platform())
    if (engine::IRewardedAdService* service = platform->RewardedAds()) return *service;
  if (!houseAds_) houseAds_ = std::make_unique<HouseAdService>();
  return *houseAds_;
}

void AdsSystem::Initialize() {
  // Refuses a second start both while the first awaits its answer and after the client exists.
  if (initializing_ || AdsReward) return;
  initializing_ = true;
  Service().Initialize([this](std::vector<engine::AdAdapterStatus> adapters) {
    for (const auto& a : adapters)
      engine::Log::Info(fmt::format("{}, {}: {}", a.name, a.state, a.description));
    engine::Log::Info("===========Init Ads Complete===========================");
    initializing_ = false;
    AdsReward = std::make_unique<ClientRewarded>(Android.RewardedAdID, Service());
    AdsReward->SetAdsCallBack(NewAdsRewardCallBack());
    AdsReward->CreateAndLoadAd();
  });
}

bool AdsSystem::InsideDevelopmentTree() {
  const engine::AppInfo& info = engine::Engine::Current().Info();
  return info.development && info.adFill.empty();
}

std::shared_ptr<AdsRewardCallBack> AdsSystem::NewAdsRewardCallBack() {
  return std::make_shared<AdsRewardCallBack>(AdsReward.get());
}

void AdsSystem::ShowRewardVideo(std::shared_ptr<AdsRewardCallBack> callBack) {
  if (!callBack) return;
  if (InsideDevelopmentTree()) {
    // As inside the development editor: no advertisement, the reward at once.
    if (callBack->RewardEvent) callBack->RewardEvent();
    if (callBack->CloseEvent) callBack->CloseEvent();
    return;
  }
  if (!AdsReward) return;
  // Set again here because a callback made before the service answered holds a null client, and
  // DelayOnClose needs it to load the next advertisement.
  callBack->adsClient = AdsReward.get();
  AdsReward->SetAdsCallBack(std::move(callBack));
  AdsReward->CheckToLoadAd();
  AdsReward->RunRewardVideo();
}

}  // namespace game
