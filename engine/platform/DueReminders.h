#pragma once

#include <optional>

#include "engine/core/Clock.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/PrefsNotificationCenter.h"

namespace engine {

class PrefsStore;

// The desktop's reminders whose time comes while the game is away from the screen (minimised, in
// the background): each is taken out of the pending set and shown through the notifier, so it
// shows once, and the rest wait for their time or for the game's return, which cancels them. One
// the notifier cannot show is logged and gone: it would come too late another time.
class DueReminders {
 public:
  // The paused loop wakes ten times as often; the store need not be read each time.
  static constexpr Micros kLookEvery = 1'000'000;

  DueReminders(PrefsStore& store, IDesktopNotifier& notifier);
  // Shows what has fallen due by `now`, unless the last look was less than kLookEvery before it
  // (a clock set back looks at once). Returns how many were shown.
  int Look(DateTime now);

 private:
  PrefsNotificationCenter center_;
  IDesktopNotifier& notifier_;
  std::optional<DateTime> lastLook_;
};

}  // namespace engine
