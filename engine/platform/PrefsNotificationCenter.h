#pragma once

#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

namespace engine {

class PrefsStore;

// The desktop's reminders: kept in the preference store under one key as JSON, so that they
// outlive the game, and logged as they are scheduled and cancelled. A stored list that cannot be
// read is logged and counts as none.
class PrefsNotificationCenter final : public INotificationCenter {
 public:
  static constexpr const char* kKey = "PendingNotifications";

  explicit PrefsNotificationCenter(PrefsStore& store) : store_(store) {}
  void Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  std::vector<LocalNotification> Pending() const override;
  // Takes the reminders whose time has come by `now` out of the pending set, in their order; the
  // rest stay. The desktop shows these itself (DueReminders).
  std::vector<LocalNotification> TakeDue(DateTime now);

 private:
  void Store(const std::vector<LocalNotification>& pending);
  PrefsStore& store_;
};

}  // namespace engine
