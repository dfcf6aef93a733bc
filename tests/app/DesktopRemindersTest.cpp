// The reminders the game leaves when it is minimised, as the desktop shows them: one that falls
// due while the game is away shows once through the notifier and leaves the pending set; one not
// yet due does not show; in the foreground nothing shows; coming back still cancels the rest; a
// headless run shows none.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/PrefsNotificationCenter.h"
#include "game/startup/GameSystem.h"
#include "support/FakeNotifier.h"
#include "support/Harness.h"

using testing_support::FakeNotifier;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

bool Started() {
  return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started();
}

// The window minimised or restored, as SDL tells it: the game hears what the platform makes of
// it in the next frame.
void Window(Harness& h, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  std::vector<engine::PlatformEvent> heard;
  h.App().Platform().Translate(e, heard);
  for (auto& event : heard) h.App().Inject(event);
  h.RunFrames(1);
}

std::vector<engine::LocalNotification> Pending(Harness& h) {
  return engine::PrefsNotificationCenter(h.Prefs()).Pending();
}

}  // namespace

TEST(DesktopReminders, ADueOneShowsOnceWhileMinimisedAndNoneInTheForeground) {
  auto desktop = std::make_shared<FakeNotifier>();
  HarnessOptions o;
  o.clockFollowsFrames = false;  // only the test moves the clock
  o.notifier = desktop;
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));

  // In the foreground the game is on the screen: even a reminder past its time waits.
  engine::PrefsNotificationCenter(h.Prefs()).Schedule(
      {"Hamster Laps", "left over", h.Clock().Now() + engine::SecondsToMicros(-1), "Other", 1});
  h.RunSeconds(2);
  h.App().Rest(0);
  EXPECT_TRUE(desktop->shown.empty());
  EXPECT_EQ(Pending(h).size(), 1u);

  Window(h, SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(h.App().Platform().Paused());
  const std::vector<engine::LocalNotification> left = Pending(h);
  ASSERT_EQ(left.size(), 3u) << "the leave replaced the old one with its three";
  h.App().Rest(0);
  EXPECT_TRUE(desktop->shown.empty()) << "none is due yet";

  h.AdvanceClock(24 * 3600 + 1);
  h.App().Rest(0);
  ASSERT_EQ(desktop->shown.size(), 1u);
  EXPECT_EQ(desktop->shown[0], (FakeNotifier::Shown{"Hamster Laps", left[0].text}));
  h.AdvanceClock(5);
  h.App().Rest(0);
  EXPECT_EQ(desktop->shown.size(), 1u) << "shown once";
  EXPECT_EQ(Pending(h), (std::vector<engine::LocalNotification>{left[1], left[2]}));

  // Back in the game: the two still to come are cancelled, and nothing shows afterwards.
  Window(h, SDL_WINDOWEVENT_RESTORED);
  h.Send(engine::AppEvent::FocusGained);
  ASSERT_FALSE(h.App().Platform().Paused());
  EXPECT_TRUE(Pending(h).empty());
  h.AdvanceClock(96 * 3600);
  h.RunSeconds(2);
  h.App().Rest(0);
  EXPECT_EQ(desktop->shown.size(), 1u);
}

TEST(DesktopReminders, AHeadlessRunShowsNoneAndKeepsThemPending) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  Window(h, SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_EQ(Pending(h).size(), 3u);
  h.AdvanceClock(100 * 3600);
  h.App().Rest(0);
  EXPECT_EQ(Pending(h).size(), 3u) << "no notifier: nothing is taken";
  EXPECT_EQ(h.Log().Count(engine::LogLevel::Info, "no session bus"), 0) << "no bus is joined";
}
