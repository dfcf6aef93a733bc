#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mediation adapter of an advertising service, as the service's start-up reports it.
struct AdAdapterStatus {
  std::string name;
  std::string state;  // "Ready", "NotReady"
  std::string description;
};

// The events of one rewarded advertisement. A service delivers them on the main thread, between
// frames or inside a frame, never from another thread.
class IRewardedAdListener {
 public:
  virtual ~IRewardedAdListener() = default;
  virtual void OnAdLoaded() = 0;
  virtual void OnAdFailedToLoad(int code, const std::string& message) = 0;
  virtual void OnAdOpening() = 0;
  virtual void OnAdFailedToShow(const std::string& message) = 0;
  // The player has watched long enough to earn the reward.
  virtual void OnUserEarnedReward(const std::string& type, double amount) = 0;
  virtual void OnAdClosed() = 0;
  // The advertisement earned money (micro-units of the currency).
  virtual void OnAdPaid(long long valueMicros, const std::string& currency) = 0;
};

// One rewarded advertisement of one unit. Its events go to the listener it was made with.
class IRewardedAd {
 public:
  virtual ~IRewardedAd() = default;
  // Loads with a default request; the result arrives as OnAdLoaded or OnAdFailedToLoad.
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded advertisement over the game (OnAdFailedToShow when none is loaded).
  virtual void Show() = 0;
  // How the log names this advertisement.
  virtual std::string Describe() const = 0;
};

// A mobile advertising service for rewarded advertisements: the one interface the game's
// advertising code talks to, so a phone build puts its real service behind it.
class IRewardedAdService {
 public:
  virtual ~IRewardedAdService() = default;
  // Starts the service; done runs on the main thread once it has, with each adapter's status.
  virtual void Initialize(std::function<void(std::vector<AdAdapterStatus>)> done) = 0;
  // A rewarded advertisement of the unit; the listener outlives it.
  virtual std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId,
                                                        IRewardedAdListener& listener) = 0;
};

}  // namespace engine
