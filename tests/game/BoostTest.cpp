// The two timed boosts as a player lives them: granted, extended, kept across restarts and
// kills, ended by the clock, and what a damaged or edited record does to them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/boosts/CoolDownObservers.h"
#include "game/boosts/Profit5XSystem.h"
#include "game/boosts/SpeedUpSystem.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveText.h"
#include "game/ui/UIStation.h"
#include "support/CaseName.h"
#include "support/Harness.h"
#include "support/TempDir.h"

using namespace game;
using engine::LogLevel;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

namespace {

constexpr int kBoostSeconds = 300;  // ValueTable's SpeedUp_Second and Profit5X_Second

bool Started() {
  return GameSystem::HasInstance() && GameSystem::Instance().Started();
}

HarnessOptions In(const TempDir& dir, engine::DateTime start = HarnessOptions{}.start) {
  HarnessOptions o;
  o.dataDir = dir.path.string();
  o.start = start;
  return o;
}

// What the observers of one boost were told, in order: "on", "off", or the seconds left.
struct Watcher {
  std::vector<std::string> events;
  std::vector<double> seconds;
  void OnCD(bool isCD, eCoolDownType type) {
    if (type == eCoolDownType::SpeedUpSystem) events.push_back(isCD ? "on" : "off");
  }
  void OnCDTime(double second, eCoolDownType type) {
    if (type != eCoolDownType::SpeedUpSystem) return;
    seconds.push_back(second);
    if (second == 0) events.push_back("0");
  }
  // Change observers register the way the rungs below the boosts do, through Boosts.
  void Watch() {
    Boosts::Get(eCoolDownType::SpeedUpSystem)->RegisterCD(this);
    GameSystem::SpeedUpSystem().RegisterCDTime(this);
  }
};

double Left(Harness& h) {
  return engine::MicrosToSeconds(PlayerDataSystem::Instance().GetSpeedUpEndTime() -
                                 h.Clock().Now());
}

// The speed boost's end in either slot of the store holds it now.
bool StoreHoldsSpeedUpEnd(Harness& h, engine::DateTime end) {
  for (const char* key : {"GameSave1", "GameSave2"}) {
    if (!h.Prefs().HasKey(key)) continue;
    const auto d = ReadSaveText(h.Prefs().GetString(key, ""), h.Clock().Now());
    const auto* scene = d.SceneDatas.Find(1);
    if (scene && scene->SpeedUpEndTime == end) return true;
  }
  return false;
}

}  // namespace

// Granted when idle: from now, with the speed-up popup lined up, the observers told and the
// speed-up music on. Granted again while it runs: added to the old end, not to now, and no second
// popup. Kept across a restart; ended by the clock with the time observers seeing 0 first.
TEST(Boosts, AGrantStartsExtendsSurvivesARestartAndEndsWithZeroFirst) {
  TempDir dir;
  const engine::DateTime start = HarnessOptions{}.start;
  engine::DateTime end;
  {
    Harness h(In(dir, start));
    ASSERT_TRUE(h.RunUntil(Started));
    Watcher w;
    w.Watch();
    SpeedUpSystem& speed = GameSystem::SpeedUpSystem();
    EXPECT_EQ(speed.StateNow, eCoolDownStateNow::Idle);
    EXPECT_EQ(MusicSystem::Instance().NowBGM, BGMName::Common);

    speed.AdsCDCallBack();
    ASSERT_TRUE(h.RunUntil([&] { return speed.StateNow == eCoolDownStateNow::CD; }, 60));
    EXPECT_NEAR(Left(h), kBoostSeconds, 0.1);
    EXPECT_EQ(w.events, std::vector<std::string>{"on"});
    EXPECT_EQ(MusicSystem::Instance().NowBGM, BGMName::SpeedUp);
    ASSERT_TRUE(h.RunUntil([] { return UIStation::IsPopupOpen(eUI::SpeedUp); }, 120));
    h.RunSeconds(1.6);
    EXPECT_FALSE(UIStation::IsPopupOpen(eUI::SpeedUp)) << "it closes itself after 1.5 s";
    EXPECT_FALSE(UIStation::Instance().LineUp().HasUILiningUp());

    h.RunSeconds(10);
    const engine::DateTime firstEnd = PlayerDataSystem::Instance().GetSpeedUpEndTime();
    speed.AdsCDCallBack();
    h.RunFrames(2);
    end = PlayerDataSystem::Instance().GetSpeedUpEndTime();
    EXPECT_EQ(end - firstEnd, engine::SecondsToMicros(kBoostSeconds)) << "added to the old end";
    EXPECT_GT(Left(h), kBoostSeconds + 10) << "more than one advert's worth left";
    EXPECT_FALSE(UIStation::Instance().LineUp().IsLiningUp(eUI::SpeedUp)) << "no second popup";
    EXPECT_EQ(w.events, std::vector<std::string>{"on"});
    ASSERT_FALSE(w.seconds.empty());
    EXPECT_NEAR(w.seconds.back(), Left(h), 0.05) << "the countdown took the new remainder up";
    GameSystem::SpeedUpSystem().UnRegisterCD(&w);
    GameSystem::SpeedUpSystem().UnRegisterCDTime(&w);
  }
  {
    // Back a minute later: still running, with the true remainder.
    Harness h(In(dir, start + engine::SecondsToMicros(60)));
    Watcher w;
    ASSERT_TRUE(h.RunUntil([&] {
      if (GameSystem::HasInstance() && w.events.empty() && !GameSystem::Instance().Started())
        w.Watch();
      return Started();
    }));
    SpeedUpSystem& speed = GameSystem::SpeedUpSystem();
    EXPECT_EQ(speed.StateNow, eCoolDownStateNow::CD);
    EXPECT_EQ(PlayerDataSystem::Instance().GetSpeedUpEndTime(), end);
    EXPECT_EQ(MusicSystem::Instance().NowBGM, BGMName::SpeedUp);
    h.RunFrames(1);
    EXPECT_NEAR(w.seconds.back(), Left(h), 0.1);

    // The clock runs past the end while the game sleeps; on return the countdown ends at once.
    h.Send(engine::AppEvent::Pause);
    h.AdvanceClock(2 * kBoostSeconds);
    h.Send(engine::AppEvent::Resume);
    ASSERT_TRUE(h.RunUntil([&] { return speed.StateNow == eCoolDownStateNow::Idle; }, 10));
    ASSERT_GE(w.events.size(), 2u);
    EXPECT_EQ(w.events[w.events.size() - 2], "0") << "the time observers see 0 first";
    EXPECT_EQ(w.events.back(), "off");
    for (double s : w.seconds) EXPECT_GE(s, 0) << "never a negative countdown";
    EXPECT_EQ(MusicSystem::Instance().NowBGM, BGMName::Common);
    GameSystem::SpeedUpSystem().UnRegisterCD(&w);
    GameSystem::SpeedUpSystem().UnRegisterCDTime(&w);
  }
  // Back after the end: idle from the start, no countdown.
  Harness h(In(dir, end + engine::SecondsToMicros(5)));
  ASSERT_TRUE(h.RunUntil(Started));
  EXPECT_EQ(GameSystem::SpeedUpSystem().StateNow, eCoolDownStateNow::Idle);
  EXPECT_EQ(MusicSystem::Instance().NowBGM, BGMName::Common);
}

// The profit boost counts down on its own: granting it leaves the speed boost idle.
TEST(Boosts, TheProfitBoostRunsOnItsOwn) {
  {
    Harness h;
    ASSERT_TRUE(h.RunUntil(Started));
    GameSystem::Profit5XSystem().AdsCDCallBack();
    h.RunFrames(2);
    EXPECT_EQ(GameSystem::Profit5XSystem().StateNow, eCoolDownStateNow::CD);
    EXPECT_EQ(GameSystem::SpeedUpSystem().StateNow, eCoolDownStateNow::Idle);
    EXPECT_FALSE(UIStation::Instance().LineUp().IsLiningUp(eUI::SpeedUp));
    EXPECT_EQ(MusicSystem::Instance().NowBGM, BGMName::Common);
    EXPECT_TRUE(Boosts::IsCD(eCoolDownType::Profit5XSystem)) << "as the runners ask it";
    EXPECT_FALSE(Boosts::IsCD(eCoolDownType::SpeedUpSystem));
  }
  EXPECT_EQ(Boosts::Get(eCoolDownType::Profit5XSystem), nullptr) << "gone with the game";
  EXPECT_FALSE(Boosts::IsCD(eCoolDownType::Profit5XSystem));
}

// The grant is stored at once: a game killed right after the reward (no quit, no autosave) still
// has the boost the player watched the advert for.
TEST(Boosts, AKillRightAfterTheRewardKeepsTheBoost) {
  TempDir dir, killed;
  engine::DateTime end;
  {
    Harness h(In(dir));
    ASSERT_TRUE(h.RunUntil(Started));
    GameSystem::SpeedUpSystem().AdsCDCallBack();
    h.RunFrames(1);
    end = PlayerDataSystem::Instance().GetSpeedUpEndTime();
    ASSERT_TRUE(StoreHoldsSpeedUpEnd(h, end)) << "in the store before any other save";
    // The kill: the data folder as it is this moment, and nothing the quit would write.
    std::filesystem::copy(dir.path, killed.path,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
  Harness h(In(killed, HarnessOptions{}.start + engine::SecondsToMicros(30)));
  ASSERT_TRUE(h.RunUntil(Started));
  EXPECT_EQ(GameSystem::SpeedUpSystem().StateNow, eCoolDownStateNow::CD);
  EXPECT_EQ(PlayerDataSystem::Instance().GetSpeedUpEndTime(), end);
}

// An edited or damaged end time in the record: whatever it holds, the rest of the record plays
// on and a boost runs only for an end the countdown can hold.
struct EndTimeCase {
  const char* name;
  const char* speedUpEnd;  // the record's text
  bool active;
  const char* warning;  // a fragment of the log's warning, or ""
};

class BoostEndInRecord : public testing::TestWithParam<EndTimeCase> {};

TEST_P(BoostEndInRecord, GivesABoostOnlyForAnEndThatCanBeCounted) {
  const EndTimeCase& c = GetParam();
  TempDir dir;
  {
    Harness h(In(dir));
    ASSERT_TRUE(h.RunUntil(Started));
    const std::string record =
        R"({"AppVersion":"0.1.0","CloseAppTime":"2026-12-22T09:00:00+01:00","SceneDatas":{"1":{)"
        R"("Money":"123456","MoneyPer":"0","Level":3,"Exp":1,)"
        R"("LeaveStageTime":"2026-12-22T09:00:00+01:00","SpeedUpEndTime":)" +
        std::string(c.speedUpEnd) + R"(,"Profit5XEndTime":"2026-12-22T09:00:00+01:00"}}})";
    h.Prefs().SetString("GameSave1", record);
    h.Prefs().SetString("GameSave2", record);
    PlayerPrefsSystem::SetIsDelete(true);  // the quit leaves the crafted record alone
  }
  Harness h(In(dir));
  ASSERT_TRUE(h.RunUntil(Started));
  h.RunFrames(2);
  EXPECT_EQ(PlayerDataSystem::Instance().NowSceneData().Money.ToString(), "123456")
      << "the record is kept";
  EXPECT_EQ(GameSystem::SpeedUpSystem().StateNow,
            c.active ? eCoolDownStateNow::CD : eCoolDownStateNow::Idle);
  EXPECT_EQ(MusicSystem::Instance().NowBGM, c.active ? BGMName::SpeedUp : BGMName::Common);
  if (*c.warning) {
    EXPECT_EQ(h.Log().Count(LogLevel::Warning, c.warning), 1) << c.warning;
  }
  if (c.active) {
    EXPECT_GT(Left(h), 0);
  } else {
    EXPECT_LT(Left(h), 0) << "the record says no boost from now on";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, BoostEndInRecord,
    testing::Values(EndTimeCase{"in_the_future", R"("2026-12-22T09:03:00+01:00")", true, ""},
                    EndTimeCase{"in_the_past", R"("2026-12-22T08:00:00+01:00")", false, ""},
                    EndTimeCase{"far_future", R"("9000-01-01T00:00:00+01:00")", false,
                                "more than a countdown can hold"},
                    EndTimeCase{"unparsable", R"("soon")", false, "cannot be read as a date-time"},
                    EndTimeCase{"not_text", "17", false, "cannot be read as a date-time"}),
    testing_support::CaseName{});

// A clock moved past a boost's end (no pause, no focus event) ends the boost within a second:
// laps and the income stop paying five times, and the badge goes.
TEST(Boosts, AClockMovedPastTheEndEndsTheBoostWithinASecond) {
  Harness h;
  ASSERT_TRUE(h.RunUntil(Started));
  GameSystem::Profit5XSystem().AdsCDCallBack();
  h.RunFrames(2);
  ASSERT_TRUE(Boosts::IsCD(eCoolDownType::Profit5XSystem));
  ASSERT_EQ(GameSystem::Profit5XSystem().StateNow, eCoolDownStateNow::CD);
  h.Clock().AdvanceSeconds(kBoostSeconds + 60);
  EXPECT_FALSE(Boosts::IsCD(eCoolDownType::Profit5XSystem)) << "the clock is past the end";
  h.RunSeconds(1.1);
  EXPECT_EQ(GameSystem::Profit5XSystem().StateNow, eCoolDownStateNow::Idle);
}

// The clock set back while a boost runs moves its end away (the end is wall-clock time), and the
// countdown shown follows the clock on return without ever going below zero.
TEST(Boosts, AClockSetBackOrForwardNeverShowsANegativeCountdown) {
  Harness h;
  ASSERT_TRUE(h.RunUntil(Started));
  Watcher w;
  w.Watch();
  GameSystem::SpeedUpSystem().AdsCDCallBack();
  h.RunSeconds(1);
  h.Clock().AdvanceSeconds(-3600);  // set back an hour
  h.Send(engine::AppEvent::FocusGained);
  h.RunFrames(1);
  EXPECT_NEAR(w.seconds.back(), 3600 + kBoostSeconds - 1, 1);
  h.Clock().AdvanceSeconds(7200);  // and forward two
  h.Send(engine::AppEvent::FocusGained);
  ASSERT_TRUE(h.RunUntil(
      [] { return GameSystem::SpeedUpSystem().StateNow == eCoolDownStateNow::Idle; }, 10));
  for (double s : w.seconds) EXPECT_GE(s, 0);
  EXPECT_EQ(w.seconds.back(), 0);
  GameSystem::SpeedUpSystem().UnRegisterCD(&w);
  GameSystem::SpeedUpSystem().UnRegisterCDTime(&w);
}
