#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Analytics.h"
#include "game/core/GameEnums.h"
#include "game/core/Singleton.h"

namespace game {

// The game's analytics events: which rewarded adverts were asked for and which were watched to
// the reward, the tutorial's tips done, the new hamster levels reached and the answers to the
// rate prompt. Low in the folders' graph so that the record, the board, the boosts and the popups
// can report; the start-up hands in where the events go and whether the developers' cheats are
// allowed, in which case nothing is sent at all. The player's id is a random one made for this
// install (PlayerPrefsSystem::InstallID), never the device's; a player who turned analytics off
// (PlayerPrefsSystem::IsAnalyticsOff) sends nothing either.
class AnalyticsSystem : public Singleton<AnalyticsSystem> {
 public:
  // How a set of tips reads in an event's name ("ClickBuy1st, ClickBuy2nd"); the tutorial's.
  using TipNames = std::function<std::string(eFeatureTip)>;

  // Where the events go (kept for the run when owned), the cheats' switch and the tips' names.
  static void Connect(engine::IAnalyticsSink* sink, bool canCheat, TipNames tipNames);
  static void Connect(std::unique_ptr<engine::IAnalyticsSink> owned, bool canCheat,
                      TipNames tipNames);
  // The user id has been set (by the first event sent).
  static bool IsInit();

  static void WatchAds_SpeedUp() { SendAnalytics("WatchAds_SpeedUp"); }
  static void FinishAds_SpeedUp() { SendAnalytics("FinishAds_SpeedUp"); }
  static void WatchAds_Profit5X() { SendAnalytics("WatchAds_Profit5X"); }
  static void FinishAds_Profit5X() { SendAnalytics("FinishAds_Profit5X"); }
  static void WatchAds_Discount() { SendAnalytics("WatchAds_Discount"); }
  static void FinishAds_Discount() { SendAnalytics("FinishAds_Discount"); }
  static void WatchAds_Free() { SendAnalytics("WatchAds_Free"); }
  static void FinishAds_Free() { SendAnalytics("FinishAds_Free"); }
  static void WatchAds_Upgrade() { SendAnalytics("WatchAds_Upgrade"); }
  static void FinishAds_Upgrade() { SendAnalytics("FinishAds_Upgrade"); }
  static void WatchAds_LevelUp2X() { SendAnalytics("WatchAds_LevelUp2X"); }
  static void FinishAds_LevelUp2X() { SendAnalytics("FinishAds_LevelUp2X"); }
  static void WatchAds_Offline2X() { SendAnalytics("WatchAds_Offline2X"); }
  static void FinishAds_Offline2X() { SendAnalytics("FinishAds_Offline2X"); }
  // "FinishTips_" and the whole set of tips done.
  static void FinishTips(eFeatureTip featureTip);
  // "NewHamster_" and the level.
  static void NewHamster(int hamsterLevel);
  static void Rate1(bool isRate) { SendAnalytics("Rate1", {{"IsRate", isRate}}); }
  static void Rate2(bool isRate) { SendAnalytics("Rate2", {{"IsRate", isRate}}); }
  static void Rate3(bool isRate) { SendAnalytics("Rate3", {{"IsRate", isRate}}); }
  // The rate prompt's answer by the best hamster's level: Rate1 below 9, Rate2 at 9, Rate3 at
  // 12, nothing at the other levels.
  static void RateAnswer(int level, bool isRate);

  static void SendAnalytics(const std::string& name, engine::AnalyticsParams params = {});

 private:
  void Init();

  engine::IAnalyticsSink* sink_ = nullptr;
  std::unique_ptr<engine::IAnalyticsSink> owned_;
  bool canCheat_ = false, isInit_ = false;
  TipNames tipNames_;
};

}  // namespace game
