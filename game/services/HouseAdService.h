#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/platform/RewardedAds.h"
#include "game/services/AdFill.h"

namespace game {

// The desktop's stand-in for a mobile advertising service: a working one, not a stub. Its
// advert is the game's own house advert (HouseAdvert: a full-screen piece for this game with a
// countdown and a close button), and it fills as AdFill says, from the --ad-fill flag or the
// "AdFill" preference, so that every path of a real service can be reached.
class HouseAdService : public engine::IRewardedAdService {
 public:
  HouseAdService() = default;
  ~HouseAdService() override;

  void Initialize(std::function<void(std::vector<engine::AdAdapterStatus>)> done) override;
  std::unique_ptr<engine::IRewardedAd> CreateRewardedAd(
      const std::string& unitId, engine::IRewardedAdListener& listener) override;

  // The fill now: the flag, else the preference, else loaded at once. A preference that is no
  // fill is logged and read as "now".
  static AdFill CurrentFill();

 private:
  engine::Handle starting_;
  int made_ = 0;
};

}  // namespace game
