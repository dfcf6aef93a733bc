#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/platform/Notifications.h"
#include "game/core/Singleton.h"

namespace game {

// The reminders of a game left alone: 24, 48 and 96 hours after the player leaves, each with a
// line of its own picked at random from six, under the game's name, in the language of the run.
// Leaving schedules them, replacing any still pending (a pause and then a quit leave three, not
// six); coming back cancels them all. The scheduler is the platform's, else the desktop's, which
// keeps them in the preference store (engine::PrefsNotificationCenter).
class MobileNotification : public Singleton<MobileNotification> {
 public:
  static constexpr int LINE_TEXT_COUNT = 6;
  static constexpr const char* CHANNEL_ID_OTHER = "Other";
  static constexpr const char* pushText = "Push_Leave{0}";
  static constexpr double time24H = 24, time48H = 48, time96H = 96;
  static constexpr int NOTIFY_TIMES = 1;  // the badge

  ~MobileNotification();

  // The lines and the title in the run's language (once the texts are loaded), then a clean
  // slate: whatever a last run left pending is cancelled.
  static engine::Task<void> Init();
  static void DoNotification();
  static void CancelPush();
  static bool IsInit() { return HasInstance() && Instance().isInit_; }

  // The scheduler in use.
  static engine::INotificationCenter& Center();

  std::vector<std::string> pushLines;
  std::string notifyTitle;

 private:
  bool isInit_ = false;
  std::unique_ptr<engine::INotificationCenter> desktop_;
};

}  // namespace game
