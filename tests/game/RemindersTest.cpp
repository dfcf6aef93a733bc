// The reminders of a game left alone, as the desktop keeps them: three on leaving, at 24, 48 and
// 96 hours with their own lines; a second leave replaces them; coming back, or starting again,
// cancels them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/PrefsNotificationCenter.h"
#include "game/assets/ResourceStation.h"
#include "game/services/MobileNotification.h"
#include "game/startup/GameSystem.h"
#include "game/tables/LocalizationTable.h"
#include "support/Harness.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

bool Started() {
  return GameSystem::HasInstance() && GameSystem::Instance().Started();
}

std::vector<engine::LocalNotification> Pending(Harness& h) {
  return engine::PrefsNotificationCenter(h.Prefs()).Pending();
}

void ExpectThreeFrom(Harness& h, engine::DateTime left) {
  const auto pending = Pending(h);
  ASSERT_EQ(pending.size(), 3u);
  const LocalizationTable& texts = ResourceStation::Table<LocalizationTable>();
  std::vector<std::string> lines;
  for (int i = 1; i <= 6; ++i)
    lines.push_back(texts.LocalizationText("Push_Leave" + std::to_string(i)));
  const double hours[] = {24, 48, 96};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pending[i].title, "Hamster Laps");
    EXPECT_NE(std::find(lines.begin(), lines.end(), pending[i].text), lines.end())
        << pending[i].text;
    EXPECT_EQ(pending[i].fireTime - left, engine::SecondsToMicros(hours[i] * 3600));
    EXPECT_EQ(pending[i].channel, "Other");
    EXPECT_EQ(pending[i].badge, 1);
  }
}

}  // namespace

TEST(Reminders, LeavingSchedulesThreeReplacingAnyAndComingBackCancelsThem) {
  testing_support::TempDir dir;
  HarnessOptions o;
  o.dataDir = dir.path.string();
  o.clockFollowsFrames = false;  // the leave's moment stays put while the frames run
  {
    Harness h(o);
    ASSERT_TRUE(h.Booted()) << h.BootError();
    ASSERT_TRUE(h.RunUntil(Started));
    EXPECT_TRUE(MobileNotification::IsInit());
    EXPECT_TRUE(Pending(h).empty());

    h.Send(engine::AppEvent::Pause);
    ExpectThreeFrom(h, h.Clock().Now());
    h.Send(engine::AppEvent::Resume);
    h.Send(engine::AppEvent::FocusGained);
    EXPECT_TRUE(Pending(h).empty()) << "back in the game: none are left";

    h.Send(engine::AppEvent::Pause);
    h.AdvanceClock(600);
    h.Quit();  // a pause, then a quit without coming back: the quit's three only
    ExpectThreeFrom(h, h.Clock().Now());
  }
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  EXPECT_TRUE(Pending(h).empty()) << "starting again cancels what the last run left";
}

// A list in the store that is not one of ours costs only the list.
TEST(Reminders, ADamagedListIsLoggedAndCountsAsNone) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  h.Prefs().SetString(engine::PrefsNotificationCenter::kKey, "[{\"title\": 3}");
  EXPECT_TRUE(Pending(h).empty());
  EXPECT_EQ(h.Log().Count(engine::LogLevel::Warning, "the pending reminders"), 1);
  engine::PrefsNotificationCenter center(h.Prefs());
  center.Schedule({"t", "x", h.Clock().Now(), "Other", 1});
  EXPECT_EQ(center.Pending().size(), 1u);
}
