#pragma once

#include <string>

namespace engine {

// Shows a notification on the desktop now: a reminder whose time came while the game was away
// from the screen. A phone's own scheduler shows its reminders itself and needs none.
class IDesktopNotifier {
 public:
  virtual ~IDesktopNotifier() = default;
  // False when nothing was shown (no notification service, a refusal); the notifier has logged
  // why.
  virtual bool Show(const std::string& title, const std::string& text) = 0;
};

}  // namespace engine
