#pragma once

#include <memory>

#include "engine/platform/RewardedAds.h"
#include "game/core/Singleton.h"
#include "game/services/AdsClient.h"

namespace game {

// Every reward the player earns by watching an advertisement goes through here. The caller makes
// a callback with NewAdsRewardCallBack, sets its CloseEvent to what grants the reward and asks
// ShowRewardVideo; the reward then comes one frame after the advertisement closes, and only if
// it was watched to the end. One advertisement is kept loaded ahead; a failed load is tried
// again after a delay.
//
// The advertising service is the platform's (IPlatform::RewardedAds); where there is none (the
// desktop) it is the game's own house advert (HouseAdService).
class AdsSystem : public Singleton<AdsSystem> {
 public:
  AdsSystem();
  ~AdsSystem();

  const AdUnitIDs TestAd{"house-test", "house-test/rewarded"};
  const AdUnitIDs TestAdiOS{"house-test-ios", "house-test-ios/rewarded"};
  const AdUnitIDs Android{"hamster-laps-android", "hamster-laps-android/rewarded"};
  const AdUnitIDs iOS{"hamster-laps-ios", "hamster-laps-ios/rewarded"};

  // The rewarded client, once the service has started.
  std::unique_ptr<ClientRewarded> AdsReward;

  // Starts the advertising service; the first advertisement starts loading once it has.
  void Initialize();
  std::shared_ptr<AdsRewardCallBack> NewAdsRewardCallBack();
  // Inside the development tree (--dev without --ad-fill) the reward is granted at once; before
  // the service has started nothing happens at all.
  void ShowRewardVideo(std::shared_ptr<AdsRewardCallBack> callBack);

  engine::IRewardedAdService& Service();
  // Run from a developer's tree (--dev) with no advert asked for (--ad-fill): as inside the
  // development editor, where no advertising service runs.
  static bool InsideDevelopmentTree();

 private:
  std::unique_ptr<engine::IRewardedAdService> houseAds_;  // when the platform has no service
  bool initializing_ = false;
};

}  // namespace game
