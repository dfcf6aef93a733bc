#pragma once

#include <functional>
#include <memory>

#include "engine/core/Task.h"

namespace game {

class AdsClient;

// An action a caller hooks to an advertisement's event.
using CallBackEvent = std::function<void()>;

// The events of one advertisement request that a caller can hook. A caller makes one per request
// and hands it to the service; the client passes its events on to the one it holds now.
// Made as a shared object: a close's wait keeps its callback alive until it has run.
class AdsCallBack : public std::enable_shared_from_this<AdsCallBack> {
 public:
  explicit AdsCallBack(AdsClient* client) : adsClient(client) {}
  virtual ~AdsCallBack() = default;

  AdsClient* adsClient;
  CallBackEvent LoadEvent, FailToLoadEvent, OpenEvent, CloseEvent, PaidEvent, TimeOutEvent;

  virtual void OnLoaded();
  virtual void OnFailToLoad() = 0;
  virtual void OnOpen();
  // Starts DelayOnClose.
  virtual void OnClose();
  // One frame later, CloseEvent.
  virtual engine::Task<void> DelayOnClose();
  virtual void OnPaid();
  // No advertisement came in time: logged as a warning, then TimeOutEvent.
  void TimeOutProcess();
};

// The callback of a rewarded advertisement: CloseEvent grants the reward, and runs only when the
// player watched to the reward during this showing; closing earlier runs RewardEvent instead.
class AdsRewardCallBack : public AdsCallBack {
 public:
  using AdsCallBack::AdsCallBack;

  CallBackEvent FailToShowEvent, RewardEvent;
  // The player has earned the reward during the current showing.
  bool IsAdReward = false;

  void OnFailToLoad() override;
  // Clears IsAdReward: a new showing has to earn it again.
  void OnOpen() override;
  // One frame after the close: CloseEvent if the reward was earned, else RewardEvent; then the
  // client makes a fresh advertisement and loads it.
  engine::Task<void> DelayOnClose() override;
  void OnFailToShow();
  void OnReward();
};

}  // namespace game
