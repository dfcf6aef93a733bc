/*
 * Delivers a notification as one blocking D-Bus method call over a private connection. Show checks
 * the texts, has Connect open or reopen the bus, builds the message and waits for the reply; a
 * step that fails ends the call with false. The connection pointer is the state they share:
 * between calls, non-null means opened and registered, and Disconnect resets it. Two flags latch:
 * one stops further attempts after a failed join, the other keeps a missing service from being
 * logged again.
 */
#include "engine/platform/DbusNotifier.h"

#include <dbus/dbus.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// The paused loop waits for the answer: a service that hangs must not hold it for long.
constexpr int kReplyTimeoutMs = 2000;

// Owns a libdbus error, which must be initialised before use and freed afterwards. Copying is
// deleted because two copies would free the same strings.
struct DbusError {
  DBusError e;
  DbusError() { dbus_error_init(&e); }
  ~DbusError() { dbus_error_free(&e); }
  DbusError(const DbusError&) = delete;
  DbusError& operator=(const DbusError&) = delete;
  std::string Text() const {
    // An error that was not set has a null name and message, so it must not reach the formatter.
    return dbus_error_is_set(&e) ? fmt::format("{}: {}", e.name, e.message) : "out of memory";
  }
};

using Message = std::unique_ptr<DBusMessage, decltype(&dbus_message_unref)>;

// The search for a NUL comes first because C strings end there: "ab\0cd" would be validated and
// sent as just "ab".
bool Utf8Text(const std::string& s) {
  return s.find('\0') == std::string::npos && dbus_validate_utf8(s.c_str(), nullptr);
}

// Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout).
bool AppendNotify(DBusMessage* call, const char* app, const char* icon, const char* summary,
                  const char* body) {
  DBusMessageIter args, actions, hints;
  const dbus_uint32_t replaces = 0;  // a new notification, not an update of one
  const dbus_int32_t expire = -1;    // as long as the desktop keeps its own
  dbus_message_iter_init_append(call, &args);
  // The order of the appends fixes the signature, susssasa{sv}i, and && stops at the first one
  // that fails. Basic values go in by address, so a string is passed as a pointer to its char
  // pointer. The two arrays are opened and closed at once: they carry nothing, but the call must
  // still contain them.
  return dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
         dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
         dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
         dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
         dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body) &&
         dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions) &&
         dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints) &&
         dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
}

}  // namespace

std::optional<std::string> SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return std::string(address);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A relative directory is refused, as it would depend on where the game was started.
  if (!runtime || !*runtime || !std::filesystem::path(runtime).is_absolute()) return std::nullopt;
  const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
  std::error_code ec;
  if (!std::filesystem::is_socket(socket, ec)) return std::nullopt;
  // Characters such as "," and ";" separate parts of a D-Bus address, so the path is escaped.
  // libdbus allocates the result, hence dbus_free as the deleter.
  std::unique_ptr<char, decltype(&dbus_free)> escaped(
      dbus_address_escape_value(socket.string().c_str()), &dbus_free);
  if (!escaped) return std::nullopt;
  return fmt::format("unix:path={}", escaped.get());
}

DbusNotifier::DbusNotifier(std::string appName, std::string icon,
                           std::optional<std::string> address)
    : appName_(std::move(appName)), icon_(std::move(icon)), address_(std::move(address)) {}

DbusNotifier::~DbusNotifier() {
  Disconnect();
}

// A private connection must be closed before its last reference is dropped. Without a connection
// this does nothing, so the destructor can call it at any time.
void DbusNotifier::Disconnect() {
  if (!bus_) return;
  dbus_connection_close(bus_);
  dbus_connection_unref(bus_);
  bus_ = nullptr;
}

bool DbusNotifier::Connect() {
  // A bus that went away (the session's daemon restarted) is joined again.
  if (bus_ && !dbus_connection_get_is_connected(bus_)) Disconnect();
  if (bus_) return true;
  // After one failed join, or a failed rejoin, later calls end here and neither try nor log again.
  if (noBus_) return false;
  const std::optional<std::string> address = address_ ? address_ : SessionBusAddress();
  DbusError error;
  if (address) {
    // A connection of our own: the shared one would end the process when the bus goes.
    bus_ = dbus_connection_open_private(address->c_str(), &error.e);
    // The bus routes calls only for a registered connection, so one that fails to register is
    // dropped and counts below as no bus.
    if (bus_ && !dbus_bus_register(bus_, &error.e)) Disconnect();
  }
  if (!bus_) {
    noBus_ = true;
    Log::Info(fmt::format("no session bus ({}): reminders are not shown on the desktop",
                          address ? error.Text() : "none is set"));
    return false;
  }
  dbus_connection_set_exit_on_disconnect(bus_, FALSE);
  return true;
}

bool DbusNotifier::Show(const std::string& title, const std::string& text) {
  // Checked before Connect, so a refused text never opens the bus.
  if (!Utf8Text(title) || !Utf8Text(text) || !Utf8Text(appName_) || !Utf8Text(icon_)) {
    Log::Warning("a reminder that is not UTF-8 text is not shown on the desktop");
    return false;
  }
  if (!Connect()) return false;
  Message call(dbus_message_new_method_call(kService, kPath, kService, "Notify"),
               &dbus_message_unref);
  if (!call ||
      !AppendNotify(call.get(), appName_.c_str(), icon_.c_str(), title.c_str(), text.c_str())) {
    Log::Warning("the desktop notification could not be made: out of memory");
    return false;
  }
  DbusError error;
  Message reply(
      dbus_connection_send_with_reply_and_block(bus_, call.get(), kReplyTimeoutMs, &error.e),
      &dbus_message_unref);
  // The call returns null on a timeout or an error reply, with the reason in error.
  if (reply) return true;
  // Only the log line is latched: the connection stays open and each later Show asks again, so a
  // service that appears later is used.
  if (dbus_error_has_name(&error.e, DBUS_ERROR_SERVICE_UNKNOWN) ||
      dbus_error_has_name(&error.e, DBUS_ERROR_NAME_HAS_NO_OWNER)) {
    // A desktop without one (a bare window manager, a remote session): no error of the game's.
    if (!toldNoService_)
      Log::Info(
          fmt::format("no notification service on the session bus ({}): reminders are "
                      "not shown on the desktop",
                      error.Text()));
    toldNoService_ = true;
    return false;
  }
  Log::Warning(fmt::format("the desktop did not show the notification: {}", error.Text()));
  return false;
}

}  // namespace engine
