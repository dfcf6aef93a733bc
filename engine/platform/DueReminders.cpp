#include "engine/platform/DueReminders.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

DueReminders::DueReminders(PrefsStore& store, IDesktopNotifier& notifier)
    : center_(store), notifier_(notifier) {}

int DueReminders::Look(DateTime now) {
  if (lastLook_ && now >= *lastLook_ && now - *lastLook_ < kLookEvery) return 0;
  lastLook_ = now;
  int shown = 0;
  // Taken before they are shown: a run that ends halfway shows none twice.
  for (const LocalNotification& n : center_.TakeDue(now)) {
    if (notifier_.Show(n.title, n.text)) {
      ++shown;
      Log::Info(fmt::format("reminder of {} shown: {}", n.fireTime.ToIso8601(), n.text));
    } else {
      Log::Info(fmt::format("reminder of {} not shown: {}", n.fireTime.ToIso8601(), n.text));
    }
  }
  return shown;
}

}  // namespace engine
