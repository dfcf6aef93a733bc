#pragma once

#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {

// One reminder for the device to show at a time to come.
struct LocalNotification {
  std::string title, text;
  DateTime fireTime;
  std::string channel;
  int badge = 1;
  bool operator==(const LocalNotification&) const = default;
};

// The device's local-notification scheduler. A phone build hands the reminders to its own; the
// desktop keeps them in the preference store (PrefsNotificationCenter).
class INotificationCenter {
 public:
  virtual ~INotificationCenter() = default;
  virtual void Schedule(const LocalNotification& notification) = 0;
  // Every reminder, scheduled or shown, goes.
  virtual void CancelAll() = 0;
  // The reminders still to come, in the order they were scheduled.
  virtual std::vector<LocalNotification> Pending() const = 0;
};

}  // namespace engine
