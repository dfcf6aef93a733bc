// The desktop notifier against a bus of the test's own: no bus and no service are told once at
// info and are no error; text that is not UTF-8 is refused; with a notification service on the
// bus the Notify call carries the game's name, icon, title and text.
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DbusNotifier.h"
#include "support/TempDir.h"

// Handed to posix_spawnp below, so the daemon runs with this test's own environment.
extern char** environ;

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A message bus daemon of the test's own, on a socket in a temporary folder.
class PrivateBus {
 public:
  // Address() stays empty when the daemon cannot be started or its socket is not there after 500
  // waits of 10 ms, about five seconds; the test then skips instead of failing.
  PrivateBus() : dir_("dbus") {
    const fs::path socket = dir_.path / "bus";
    std::ofstream(dir_.path / "bus.conf")
        << "<busconfig><type>session</type><listen>unix:path=" << socket.string()
        << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
           "<allow send_destination=\"*\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
           "</policy></busconfig>";
    // A named string, because argv borrows its buffer until the spawn call has returned.
    const std::string config = "--config-file=" + (dir_.path / "bus.conf").string();
    char program[] = "dbus-daemon";
    // Keeps the daemon in the spawned process itself, so that pid_ is the process the destructor
    // signals and waits for.
    char nofork[] = "--nofork";
    char* argv[] = {program, nofork, const_cast<char*>(config.c_str()), nullptr};
    if (posix_spawnp(&pid_, program, nullptr, nullptr, argv, environ) != 0) {
      // A failed spawn leaves the pid unspecified; zero tells the destructor that there is nothing
      // to stop.
      pid_ = 0;
      return;
    }
    // Up once its socket is there (the daemon makes it before it serves).
    for (int i = 0; i < 500 && !fs::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (fs::exists(socket)) address_ = "unix:path=" + socket.string();
  }
  // Waiting after the signal reaps the child, and has the daemon gone before dir_, which holds its
  // socket and config, is destroyed.
  ~PrivateBus() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::optional<std::string>& Address() const { return address_; }

 private:
  testing_support::TempDir dir_;
  pid_t pid_ = 0;
  std::optional<std::string> address_;
};

// A notification service on the bus, answering Notify and writing down what it was asked.
class FakeService {
 public:
  struct Call {
    std::string app, icon, summary, body;
    dbus_int32_t expire = 0;
  };

  // A private connection, because it is closed by hand later, which libdbus forbids for a shared
  // one. Opened by address it must register with the bus before it may ask for a name.
  // DO_NOT_QUEUE makes a name already taken a plain refusal, so owned_ means that calls to the
  // name arrive here.
  explicit FakeService(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    bus_ = dbus_connection_open_private(address.c_str(), &error);
    if (bus_ && dbus_bus_register(bus_, &error))
      owned_ =
          dbus_bus_request_name(bus_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                &error) == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
    dbus_error_free(&error);
    // Started last, once owned_ and bus_ are settled; without the name there is nothing to serve
    // and no thread.
    if (owned_) serving_ = std::thread([this] { Serve(); });
  }
  // The thread uses bus_, so it is joined before the connection is closed. Its read waits at most
  // 20 ms, which bounds the time until it sees stop_.
  ~FakeService() {
    stop_ = true;
    if (serving_.joinable()) serving_.join();
    if (bus_) {
      dbus_connection_close(bus_);
      dbus_connection_unref(bus_);
    }
  }
  bool Owned() const { return owned_; }
  // Returns a copy made under the lock, since the serving thread may append at the same time.
  std::vector<Call> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void Serve() {
    // Waits up to 20 ms for traffic and returns false once disconnected. It does not dispatch, so
    // the messages are popped by hand.
    while (!stop_ && dbus_connection_read_write(bus_, 20)) {
      while (DBusMessage* m = dbus_connection_pop_message(bus_)) {
        // Whatever else arrives, such as the bus's own signals, is dropped without an answer.
        if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) Answer(m);
        dbus_message_unref(m);
      }
    }
  }
  // The call is written down before the reply is sent, so a caller that has its reply finds the
  // call in Calls().
  void Answer(DBusMessage* m) {
    Call c;  // left empty when the arguments are not Notify's
    // String, uint32, three strings, an array of strings, a dictionary of variants, int32: checked
    // first because the reads below trust these types.
    if (std::string(dbus_message_get_signature(m)) == "susssasa{sv}i") {
      DBusMessageIter it;
      dbus_message_iter_init(m, &it);
      auto next = [&it](auto* out) {
        dbus_message_iter_get_basic(&it, out);
        dbus_message_iter_next(&it);
      };
      // These point into the message; the assignment to c copies them before Serve lets the
      // message go.
      const char *app, *icon, *summary, *body;
      dbus_uint32_t replaces;
      next(&app);
      next(&replaces);
      next(&icon);
      next(&summary);
      next(&body);
      // Arrays cannot be read as basic values, so they are stepped over to reach the last
      // argument.
      dbus_message_iter_next(&it);  // the actions
      dbus_message_iter_next(&it);  // the hints
      next(&c.expire);
      c = {app, icon, summary, body, c.expire};
    }
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(c);
    }
    DBusMessage* reply = dbus_message_new_method_return(m);
    const dbus_uint32_t id = 7;
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    dbus_connection_send(bus_, reply, nullptr);
    // Sends the reply now instead of at the next turn of the serving loop.
    dbus_connection_flush(bus_);
    dbus_message_unref(reply);
  }

  DBusConnection* bus_ = nullptr;
  bool owned_ = false;
  // Set by the destroying thread while the serving thread reads it.
  std::atomic<bool> stop_{false};
  std::thread serving_;
  std::mutex mutex_;
  std::vector<Call> calls_;
};

}  // namespace

TEST(DbusNotifier, NoBusIsToldOnceAtInfoAndTextThatIsNotUtf8IsRefused) {
  testing_support::TempDir dir;
  LogCapture log;
  DbusNotifier notifier("Hamster Laps", "hamster-laps",
                        "unix:path=" + (dir.path / "no-bus-here").string());
  EXPECT_FALSE(notifier.Show("Hamster Laps", "one"));
  EXPECT_FALSE(notifier.Show("Hamster Laps", "two"));
  EXPECT_EQ(log.Count(LogLevel::Info, "no session bus"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);

  EXPECT_FALSE(notifier.Show("Hamster Laps", "bad \xff byte"));
  // The length is given because a plain literal would end at the NUL: three letters, the NUL and
  // six more make 10.
  EXPECT_FALSE(notifier.Show("Hamster Laps", std::string("nul\0inside", 10)));
  // One warning for each refused text, unlike the missing bus, which is told once.
  EXPECT_EQ(log.Count(LogLevel::Warning, "not UTF-8"), 2);
}

// One notifier goes through both halves: having failed twice without a service, it must still
// reach one that turns up later.
TEST(DbusNotifier, NoServiceIsToldOnceThenAServiceShowsTheNotification) {
  PrivateBus bus;
  if (!bus.Address()) GTEST_SKIP() << "no dbus-daemon to run a bus with";
  LogCapture log;
  DbusNotifier notifier("Hamster Laps", "hamster-laps", *bus.Address());
  EXPECT_FALSE(notifier.Show("Hamster Laps", "nobody listens"));
  EXPECT_FALSE(notifier.Show("Hamster Laps", "still nobody"));
  EXPECT_EQ(log.Count(LogLevel::Info, "no notification service"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);

  // Declared after the bus, so it is destroyed first and its connection closes while the daemon
  // still runs.
  FakeService service(*bus.Address());
  ASSERT_TRUE(service.Owned());
  EXPECT_TRUE(notifier.Show("Hamster Laps", "Your hamsters miss you — come back!"));
  const std::vector<FakeService::Call> calls = service.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].app, "Hamster Laps");
  EXPECT_EQ(calls[0].icon, "hamster-laps");
  EXPECT_EQ(calls[0].summary, "Hamster Laps");
  EXPECT_EQ(calls[0].body, "Your hamsters miss you — come back!");
  // In the notification protocol -1 leaves the time on screen to the service.
  EXPECT_EQ(calls[0].expire, -1);
}
