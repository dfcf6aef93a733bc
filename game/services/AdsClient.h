#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/platform/RewardedAds.h"
#include "game/services/AdsCallBack.h"

namespace game {

// The advertising identifiers of one platform.
struct AdUnitIDs {
  std::string AppID;
  std::string RewardedAdID;
};

// What every advertisement client does: load its unit, pass the platform's events on to the
// current callback, and after a failed load try again after a delay.
class AdsClient {
 public:
  // The delay before a new load after a failure.
  static constexpr double DELAY_SECONDS = 5.0;

  explicit AdsClient(std::string adUnitID) : AdUnitID(std::move(adUnitID)) {}
  virtual ~AdsClient();
  AdsClient(const AdsClient&) = delete;
  AdsClient& operator=(const AdsClient&) = delete;

  std::string AdUnitID;
  std::shared_ptr<AdsCallBack> adsCallBack;

  // Makes the platform's advertisement object and subscribes to it.
  virtual void Create() = 0;
  virtual void LoadAd() = 0;
  virtual void OnLoaded();
  // Logged, told to the callback, and loaded again after DELAY_SECONDS.
  virtual void OnFailedToLoad(int code, const std::string& message);

  void SetAdsCallBack(std::shared_ptr<AdsCallBack> callBack) { adsCallBack = std::move(callBack); }
  // Waits (real time), then LoadAd; replaces a reload already waiting.
  void DelayLoad(double seconds);
  void CreateAndLoadAd();
  void CancelDelayLoad() { delayset.Dispose(); }
  bool IsDelayLoading() const { return delayset.IsActive(); }
  void OnOpening();
  void OnClosed();
  void OnPaid(long long valueMicros, const std::string& currency);
  void TimeOutProcess();

 protected:
  // How the log names the advertisement object.
  virtual std::string Sender() const = 0;

  engine::Handle delayset;
};

// The client of rewarded advertisements: one platform advertisement at a time, replaced after
// each showing.
class ClientRewarded : public AdsClient, public engine::IRewardedAdListener {
 public:
  ClientRewarded(std::string adUnitID, engine::IRewardedAdService& service)
      : AdsClient(std::move(adUnitID)), service_(service) {}
  ~ClientRewarded() override;

  std::unique_ptr<engine::IRewardedAd> RewardedAd;

  void Create() override;
  void LoadAd() override;
  // A failure with error code 1 (no fill) waits 30 seconds before the next load, others 5.
  void OnFailedToLoad(int code, const std::string& message) override;
  // Loads now unless a load is waiting or an advertisement is ready.
  void CheckToLoadAd();
  void OnFailedToShow(const std::string& message);
  void OnRewarded(const std::string& type, double amount);
  // Covers the screen with the loading veil and waits up to about 5 seconds for an
  // advertisement; shows it, or gives up with the callback's time-out. A newer request replaces
  // one still waiting.
  void RunRewardVideo();
  bool IsWaiting() const { return waiting_.IsActive(); }

  // The platform's events.
  void OnAdLoaded() override { OnLoaded(); }
  void OnAdFailedToLoad(int code, const std::string& message) override {
    OnFailedToLoad(code, message);
  }
  void OnAdOpening() override { OnOpening(); }
  void OnAdFailedToShow(const std::string& message) override { OnFailedToShow(message); }
  void OnUserEarnedReward(const std::string& type, double amount) override {
    OnRewarded(type, amount);
  }
  void OnAdClosed() override { OnClosed(); }
  void OnAdPaid(long long valueMicros, const std::string& currency) override {
    OnPaid(valueMicros, currency);
  }

 protected:
  std::string Sender() const override;

 private:
  engine::Task<void> WaitAndShow();

  engine::IRewardedAdService& service_;
  engine::Handle waiting_;
};

}  // namespace game
