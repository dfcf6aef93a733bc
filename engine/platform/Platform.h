#pragma once

#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/RewardedAds.h"
#include "engine/platform/ShareSheet.h"

namespace engine {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The operating system as the game sees it. The desktop implementation sits on SDL; a phone build
// replaces the pieces SDL does not cover; tests use the headless one.
class IPlatform {
 public:
  virtual ~IPlatform() = default;
  // Appends what happened since the last call.
  virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
  // Preferred languages, most preferred first, as "en_US", "ja", "zh_TW".
  virtual std::vector<std::string> PreferredLocales() = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // The part of the screen not covered by notches and rounded corners, in pixels.
  virtual ScreenRect SafeArea() const = 0;
  // Opens an address (a web page, a store page, a file) with the system's handler for it; false
  // when nothing opened it. A headless run opens nothing.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Asks the main loop to end after this frame.
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
  virtual Reachability NetworkReachability() = 0;
  // The device's advertising service; null where there is none (the desktop), and the game then
  // brings its own stand-in.
  virtual IRewardedAdService* RewardedAds() { return nullptr; }
  // The system's share sheet; null where there is none (the desktop), and the desktop's stand-in
  // (DesktopShareSheet) serves.
  virtual IShareSheet* ShareSheet() { return nullptr; }
  // The system's analytics service; null where there is none (the desktop), and the game keeps
  // its events in a file of its data folder (JsonLinesAnalytics).
  virtual IAnalyticsSink* Analytics() { return nullptr; }
  // The system's local-notification scheduler; null where there is none (the desktop), and the
  // game keeps its reminders in the preference store (PrefsNotificationCenter).
  virtual INotificationCenter* Notifications() { return nullptr; }
};

}  // namespace engine
