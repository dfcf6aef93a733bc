/*
 * Passes the game's events to one sink, chosen by Connect at start-up. Every event ends in
 * SendAnalytics, which drops it if sending is off or no sink is set, and otherwise makes sure the
 * user id has been set first.
 */
#include "game/analytics/AnalyticsSystem.h"

#include <fmt/format.h>

#include <utility>

#include "game/prefs/PlayerPrefsSystem.h"

namespace game {

void AnalyticsSystem::Connect(engine::IAnalyticsSink* sink, bool canCheat, TipNames tipNames) {
  AnalyticsSystem& self = Instance();
  self.owned_.reset();
  self.sink_ = sink;
  self.canCheat_ = canCheat;
  // A new sink has not been given the user id yet, so the next event sent sets it again.
  self.isInit_ = false;
  self.tipNames_ = std::move(tipNames);
}

void AnalyticsSystem::Connect(std::unique_ptr<engine::IAnalyticsSink> owned, bool canCheat,
                              TipNames tipNames) {
  engine::IAnalyticsSink* sink = owned.get();
  Connect(sink, canCheat, std::move(tipNames));
  // Stored last, because the other Connect resets owned_ and would destroy the new sink if it were
  // already there.
  Instance().owned_ = std::move(owned);
}

bool AnalyticsSystem::IsInit() {
  return HasInstance() && Instance().isInit_;
}

void AnalyticsSystem::FinishTips(eFeatureTip featureTip) {
  // Without a naming function the set's number is used: the value 3 gives "FinishTips_3".
  const TipNames& names = Instance().tipNames_;
  SendAnalytics(
      fmt::format("FinishTips_{}", names ? names(featureTip) : std::to_string(int(featureTip))));
}

void AnalyticsSystem::NewHamster(int hamsterLevel) {
  SendAnalytics(fmt::format("NewHamster_{}", hamsterLevel));
}

void AnalyticsSystem::RateAnswer(int level, bool isRate) {
  if (level < 9)
    Rate1(isRate);
  else if (level == 9)
    Rate2(isRate);
  else if (level == 12)
    Rate3(isRate);
}

void AnalyticsSystem::Init() {
  if (isInit_) return;
  sink_->SetUserId(PlayerPrefsSystem::InstallID());
  isInit_ = true;
}

void AnalyticsSystem::SendAnalytics(const std::string& name, engine::AnalyticsParams params) {
  AnalyticsSystem& self = Instance();
  // The developers' games would only muddle the players' figures.
  if (self.canCheat_ || !self.sink_ || PlayerPrefsSystem::IsAnalyticsOff()) return;
  // Init uses sink_ unchecked, so it has to come after the test above.
  self.Init();
  self.sink_->Send(name, params);
}

}  // namespace game
