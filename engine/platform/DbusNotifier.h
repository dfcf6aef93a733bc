#pragma once

#include <optional>
#include <string>

#include "engine/platform/DesktopNotifier.h"

struct DBusConnection;

namespace engine {

// The address of the user's session bus: DBUS_SESSION_BUS_ADDRESS, else the socket
// $XDG_RUNTIME_DIR/bus when it is there; none otherwise. Never libdbus's autolaunch, which would
// start a bus daemon for the game.
std::optional<std::string> SessionBusAddress();

// The desktop's notification service (org.freedesktop.Notifications) on the session bus, through
// libdbus. The bus is joined at the first notification, not at the start: most runs show none.
// No bus, or no service on it, is logged once at info and is no error: such a desktop simply
// shows no reminders. Texts that are not UTF-8 are refused with a warning (libdbus would abort).
class DbusNotifier final : public IDesktopNotifier {
 public:
  // `appName` and `icon` (an icon theme's name) say whose notification it is; `address` is the
  // bus to use (tests), none: the session bus.
  DbusNotifier(std::string appName, std::string icon,
               std::optional<std::string> address = std::nullopt);
  ~DbusNotifier() override;
  DbusNotifier(const DbusNotifier&) = delete;
  DbusNotifier& operator=(const DbusNotifier&) = delete;

  bool Show(const std::string& title, const std::string& text) override;

 private:
  bool Connect();
  void Disconnect();

  std::string appName_, icon_;
  std::optional<std::string> address_;
  DBusConnection* bus_ = nullptr;
  bool noBus_ = false;  // it could not be joined: the run goes on without
  bool toldNoService_ = false;
};

}  // namespace engine
