// The desktop's reminders that fall due while the game is away: each shown once through the
// notifier and taken out of the pending set, the rest kept in order; the store read at most once
// a second; a notifier that fails, or a damaged list, costs nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DueReminders.h"
#include "engine/platform/PrefsNotificationCenter.h"
#include "engine/prefs/PrefsStore.h"
#include "support/FakeNotifier.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::FakeNotifier;

namespace {

const DateTime kLeft = DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60);

DateTime After(double seconds) {
  return kLeft + SecondsToMicros(seconds);
}

std::vector<std::string> Texts(const std::vector<LocalNotification>& list) {
  std::vector<std::string> out;
  for (const LocalNotification& n : list) out.push_back(n.text);
  return out;
}

std::vector<std::string> Texts(const std::vector<FakeNotifier::Shown>& list) {
  std::vector<std::string> out;
  for (const FakeNotifier::Shown& n : list) out.push_back(n.text);
  return out;
}

struct Store {
  testing_support::TempDir dir;
  PrefsStore prefs;
  PrefsNotificationCenter center{prefs};
  Store() { EXPECT_TRUE(prefs.Open(dir.path / "prefs.sqlite3")) << prefs.OpenError(); }
  void Schedule(const std::string& text, double seconds) {
    center.Schedule({"Hamster Laps", text, After(seconds), "Other", 1});
  }
};

}  // namespace

TEST(DueReminders, EachDueOneShowsOnceAndTheLaterOnesWaitInOrder) {
  Store s;
  s.Schedule("in an hour", 3600);
  s.Schedule("in ten seconds", 10);
  s.Schedule("in twenty seconds", 20);
  FakeNotifier desktop;
  DueReminders due(s.prefs, desktop);

  EXPECT_EQ(due.Look(kLeft), 0);
  EXPECT_EQ(s.center.Pending().size(), 3u);

  EXPECT_EQ(due.Look(After(20)), 2);
  EXPECT_EQ(desktop.shown,
            (std::vector<FakeNotifier::Shown>{{"Hamster Laps", "in ten seconds"},
                                              {"Hamster Laps", "in twenty seconds"}}));
  EXPECT_EQ(Texts(s.center.Pending()), std::vector<std::string>{"in an hour"});

  EXPECT_EQ(due.Look(After(60)), 0) << "shown once";
  EXPECT_EQ(desktop.shown.size(), 2u);
  EXPECT_EQ(due.Look(After(3600)), 1);
  EXPECT_TRUE(s.center.Pending().empty());
  EXPECT_FALSE(s.prefs.HasKey(PrefsNotificationCenter::kKey));
}

TEST(DueReminders, TheStoreIsReadAtMostOnceASecondUnlessTheClockGoesBack) {
  Store s;
  s.Schedule("half a second on", 0.5);
  FakeNotifier desktop;
  DueReminders due(s.prefs, desktop);
  EXPECT_EQ(due.Look(kLeft), 0);
  EXPECT_EQ(due.Look(After(0.6)), 0) << "too soon after the last look";
  EXPECT_EQ(s.center.Pending().size(), 1u);
  EXPECT_EQ(due.Look(After(1)), 1);

  // The clock set back an hour: waiting for the old time to come round again would be an hour.
  s.Schedule("an hour ago", -3600);
  EXPECT_EQ(due.Look(After(-1800)), 1);
  EXPECT_EQ(Texts(desktop.shown), (std::vector<std::string>{"half a second on", "an hour ago"}));
}

TEST(DueReminders, AFailingNotifierLosesNothingElse) {
  Store s;
  s.Schedule("first", 10);
  s.Schedule("refused", 20);
  s.Schedule("third", 30);
  s.Schedule("tomorrow", 86400);
  FakeNotifier desktop;
  desktop.refused = {"refused"};
  LogCapture log;
  DueReminders due(s.prefs, desktop);
  EXPECT_EQ(due.Look(After(30)), 2);
  EXPECT_EQ(Texts(desktop.shown), (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(log.Count(LogLevel::Info, "not shown: refused"), 1);
  EXPECT_EQ(Texts(s.center.Pending()), std::vector<std::string>{"tomorrow"});
}

// A stored list that cannot be read is left as it is: only the game's next leave replaces it.
TEST(DueReminders, ADamagedListIsLeftAlone) {
  Store s;
  const std::string damaged = "[{\"title\": 3}";
  s.prefs.SetString(PrefsNotificationCenter::kKey, damaged);
  FakeNotifier desktop;
  DueReminders due(s.prefs, desktop);
  EXPECT_EQ(due.Look(After(1e6)), 0);
  EXPECT_TRUE(desktop.shown.empty());
  EXPECT_EQ(s.prefs.GetString(PrefsNotificationCenter::kKey, ""), damaged);
}
