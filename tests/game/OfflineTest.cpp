// Offline earnings as a player meets them: the game started or brought back after a time away
// pays the income stored when the player left, for each minute up to the limit, drops boxes on
// the free places, shows the popup, and never pays the same time twice (a pause, a kill).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/board/IPlaceBox.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/core/Common.h"
#include "game/offline/PopupOffline.h"
#include "game/services/HouseAdvert.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/CaseName.h"
#include "support/FileBytes.h"
#include "support/Harness.h"
#include "support/Must.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::kTutorialDone;
using testing_support::Must;
using testing_support::TempDir;

namespace {

constexpr engine::Micros kMinute = 60'000'000;
constexpr engine::Micros kHour = 60 * kMinute;
constexpr engine::Micros kDay = 24 * kHour;
constexpr int kIncome = 7;   // the income per second stored with the leave time
constexpr int kLimit = 540;  // minutes: today's ValueTable, 120 + 60 + 120 + 240

// The harness's clock at the start: 2026-12-22 09:00 at UTC+1.
engine::DateTime T0() {
  return HarnessOptions{}.start;
}

// Level 1 (places 0 to 3) with two hamsters, so two places are free; the best kind is the
// second, whose boxes hold the first kind.
BoardSave LeftAt(engine::DateTime leave, std::string income = std::to_string(kIncome)) {
  BoardSave save;
  save.Hamster(0, "Hamster1_1").Hamster(1, "Hamster1_2");
  save.maxHamster = "Hamster1_2";
  save.moneyPer = std::move(income);
  save.leave = leave;
  return save;
}

PlaceSaveState Running(const std::string& id) {
  PlaceSaveState p;
  p.HamsterID = id;
  p.IsRun = true;
  p.HamsterRunSaveState.Pos = {4.4f, -1.f};
  p.HamsterRunSaveState.State = eRunState::StraightUp;
  return p;
}

// As LeftAt, with a hamster running on the track (its income is not the stored one).
BoardSave RunnerLeftAt(engine::DateTime leave) {
  BoardSave save = LeftAt(leave);
  save.Entry(2, Running("Hamster1_3"));
  return save;
}

BoardGame::Options StartingAt(engine::DateTime start, std::string adFill = "") {
  BoardGame::Options o;
  o.start = start;
  o.adFill = std::move(adFill);
  return o;
}

bool OfflineOpen() {
  return UIStation::IsPopupOpen(eUI::Offline);
}

PopupOffline& Popup() {
  return Must(PopupOffline::Loaded(), "the offline popup");
}

// Until the popup is open and has grown to its size, so a tap lands where it is drawn.
bool WaitOpen(Harness& h) {
  if (!h.RunUntil(OfflineOpen, 240)) return false;
  h.RunSeconds(GUIBase::POPUP_SCALE_SECONDS + 0.1);
  return true;
}

void TapButton(Harness& h, engine::UiButton* button) {
  ASSERT_NE(button, nullptr);
  h.Tap(engine::RequireRectTransform(button->GetNode()).ScreenRect().Center());
}

int BoxesOnBoard() {
  int n = 0;
  for (const Place* p : PlaceGroup::Instance().Places()) n += p->HasBox();
  return n;
}

const SceneData& Stage(const PlayerData& data) {
  return Must(data.SceneDatas.Find(1), "the stage's record");
}

int BoxEntries(const SceneData& s) {
  int n = 0;
  for (const auto& [index, entry] : s.PlaceState) n += entry.BoxType != eBoxType::None;
  return n;
}

std::string Money() {
  return ValueSystem::Instance().Money().ToString();
}

// The data folder as a kill leaves it: what is on the disk this moment, nothing a quit writes.
void CopyAsKilled(const std::filesystem::path& from, const TempDir& to) {
  std::filesystem::copy(
      from, to.path,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

HarnessOptions Restart(const TempDir& dir, engine::DateTime start) {
  HarnessOptions o;
  o.dataDir = dir.path.string();
  o.dev = true;
  o.start = start;
  return o;
}

// The app sent to the background for that long, its record saved as at every pause, and back.
void AwayFor(Harness& h, double seconds) {
  h.Send(engine::AppEvent::Pause);
  h.AdvanceClock(seconds);
  h.Send(engine::AppEvent::Resume);
}

bool Started() {
  return GameSystem::HasInstance() && GameSystem::Instance().Started() &&
         PlaceGroup::Instance().Initializing().IsDone();
}

struct AwayCase {
  const char* name;
  engine::DateTime leave;  // the record's stage-leave time
  engine::DateTime start;  // the clock as the game starts
  int paidMinutes;         // 0: nothing paid and no popup
  int boxes;
  const char* hours = "";  // the popup's hours text
  bool red = false;        // the limit cut the time
  eFeatureTip tips = kTutorialDone;
};

std::vector<AwayCase> AwayCases() {
  const engine::DateTime t0 = T0();
  const engine::Micros year = 365 * kDay;
  return {
      {"TwoMinutes", t0 + -2 * kMinute, t0, 0, 0},
      {"ThreeMinutes", t0 + -3 * kMinute, t0, 3, 0, "0.0"},
      {"FiftyNineMinutes", t0 + -59 * kMinute, t0, 59, 1, "1"},
      // 540 min would bring 17 boxes; the two free places take two.
      {"ExactlyTheLimit", t0 + -kLimit * kMinute, t0, kLimit, 2, "9", true},
      {"ThirtyHours", t0 + -30 * kHour, t0, kLimit, 2, "9", true},
      {"ClockAnHourBack", t0 + kHour, t0, 0, 0},
      {"ClockAYearBack", t0 + year, t0, 0, 0},
      {"ClockTenYearsOn", t0 + -10 * year, t0, kLimit, 2, "9", true},
      // Left at 09:00 at UTC+14, back at 07:40 of the day before at UTC-12: 40 minutes later.
      {"FromUtcPlus14ToUtcMinus12", engine::DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 14 * 60),
       engine::DateTime::FromLocal(2026, 12, 21, 7, 40, 0, -12 * 60), 40, 1, "0.7"},
      {"BeforeTheSecondRunToTheTrack", t0 + -30 * kHour, t0, 0, 0, "", false,
       eFeatureTip(int(kTutorialDone) & ~int(eFeatureTip::DragToTrack2))},
  };
}

class TimeAway : public testing::TestWithParam<AwayCase> {};

}  // namespace

// The money, the boxes and the popup of each time away; what was paid is in storage at once,
// with the leave time moved to the moment paid up to, and nothing else is written.
TEST_P(TimeAway, PaysItsMinutesUpToTheLimitWithBoxesOnTheFreePlaces) {
  const AwayCase& c = GetParam();
  BoardSave save = LeftAt(c.leave);
  save.tips = c.tips;
  BoardGame g(save, StartingAt(c.start));
  Harness& h = g.H();
  const bool paid = c.paidMinutes > 0;
  if (paid) {
    ASSERT_TRUE(WaitOpen(h));
  } else {
    h.RunSeconds(2);
    EXPECT_FALSE(OfflineOpen());
    EXPECT_FALSE(UIStation::Instance().LineUp().IsLiningUp(eUI::Offline));
  }
  const std::string money = std::to_string(2000 + kIncome * c.paidMinutes);
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(BoxesOnBoard(), c.boxes);
  for (const Place* p : PlaceGroup::Instance().Places())
    if (p->HasBox()) {
      const IPlaceBox& box = Must(p->GetBox(), "the box");
      EXPECT_EQ(box.GetBoxType(), eBoxType::Common);
      EXPECT_EQ(box.HamsterID(), "Hamster1_1") << "the best kind's row: level 1 only";
    }

  const PlayerData stored = ReadSaveText(g.Stored(), h.Clock().Now());
  EXPECT_EQ(Stage(stored).Money, BigFloat::Parse(money));
  EXPECT_EQ(BoxEntries(Stage(stored)), c.boxes);
  const engine::Micros away = c.start - c.leave;
  if (paid || c.boxes > 0) {
    if (away > kLimit * kMinute) {
      // The time past the limit is given up: paid up to the moment of the payment.
      EXPECT_GT(Stage(stored).LeaveStageTime, c.start);
      EXPECT_LE(Stage(stored).LeaveStageTime, h.Clock().Now());
    } else {
      EXPECT_EQ(Stage(stored).LeaveStageTime, c.leave + away / kMinute * kMinute);
    }
  } else {
    EXPECT_EQ(Stage(stored).LeaveStageTime, c.leave) << "nothing paid, nothing moved";
  }
  if (!paid) return;

  PopupOffline& popup = Popup();
  EXPECT_EQ(popup.Profit(), BigFloat(kIncome * c.paidMinutes));
  EXPECT_EQ(Must(popup.TextProfit).Text(),
            "<sprite=0>" + Common::BigNumberString(BigFloat(kIncome * c.paidMinutes)));
  const std::string away_text = Must(popup.TextMaxAway).Text();
  EXPECT_NE(away_text.find(fmt::format("<color={}>{} h</color>",
                                       c.red ? PopupOffline::Red : PopupOffline::White, c.hours)),
            std::string::npos)
      << away_text;
  EXPECT_NE(away_text.find("up to 9 h"), std::string::npos) << away_text;
  EXPECT_TRUE(Must(popup.ButtonGroup).GetNode().ActiveSelf()) << "the offer to double";
}

INSTANTIATE_TEST_SUITE_P(Offline, TimeAway, testing::ValuesIn(AwayCases()),
                         testing_support::CaseName{});

// The income that pays is the one stored when the player left, not the one the start computes
// again (from 0, then from the runners it restores).
struct IncomeCase {
  const char* name;
  bool runners;
};

class LeaveIncome : public testing::TestWithParam<IncomeCase> {};

TEST_P(LeaveIncome, IsTheOneStoredWithTheLeaveTime) {
  const engine::DateTime leave = T0() + -10 * kMinute;
  const BoardSave save = GetParam().runners ? RunnerLeftAt(leave) : LeftAt(leave);
  BoardGame g(save, StartingAt(T0()));
  ASSERT_TRUE(WaitOpen(g.H()));
  const BigFloat live = ValueSystem::Instance().MoneyPer();
  if (GetParam().runners) {
    EXPECT_GT(live, BigFloat(kIncome)) << "the runner's income is not the stored one";
  } else {
    EXPECT_EQ(live, BigFloat(0));
  }
  EXPECT_EQ(Popup().Profit(), BigFloat(kIncome * 10));
}

INSTANTIATE_TEST_SUITE_P(Offline, LeaveIncome,
                         testing::Values(IncomeCase{"WithoutRunners", false},
                                         IncomeCase{"WithARunner", true}),
                         testing_support::CaseName{});

// Back from a pause of seconds nothing more is paid; back from one of minutes the live income
// pays those minutes.
TEST(Offline, APauseOfSecondsAfterThePayPaysNothingMore) {
  BoardGame g(RunnerLeftAt(T0() + -10 * kMinute), StartingAt(T0()));
  Harness& h = g.H();
  ASSERT_TRUE(WaitOpen(h));
  EXPECT_EQ(Popup().Profit(), BigFloat(kIncome * 10));
  TapButton(h, Popup().ButtonGet);
  EXPECT_FALSE(OfflineOpen());

  const engine::DateTime paused = h.Clock().Now();
  AwayFor(h, 20);
  h.RunSeconds(1);
  EXPECT_FALSE(OfflineOpen());
  EXPECT_FALSE(UIStation::Instance().LineUp().IsLiningUp(eUI::Offline));
  const engine::DateTime leave = PlayerDataSystem::Instance().GetLeaveStageTime();
  EXPECT_GE(leave, paused);
  EXPECT_LT(leave, paused + 1'000'000) << "the pause's stamp, not moved by a payment";
  EXPECT_EQ(h.Log().Count(engine::LogLevel::Info, "Away "), 1) << "the one payment at the start";
  EXPECT_EQ(BoxesOnBoard(), 0);

  const BigFloat live = PlayerDataSystem::Instance().GetMoneyPer();
  ASSERT_GT(live, BigFloat(0));
  AwayFor(h, 4 * 60);
  ASSERT_TRUE(WaitOpen(h));
  EXPECT_EQ(Popup().Profit(), live * BigFloat(4)) << "four minutes of what the runner earns";
}

// The pay, its boxes and the moved leave time are stored together: a game killed right after
// it and started again pays only the time since, with the income stored at the pay.
TEST(Offline, AKillRightAfterThePayThenAStartPaysNothingMore) {
  TempDir killed;
  BoardSave save = RunnerLeftAt(T0() + -120 * kMinute);
  save.level = 5;  // places 0 to 7: five free
  {
    BoardGame g(save, StartingAt(T0()));
    ASSERT_TRUE(
        g.H().RunUntil([] { return OfflineOpen() && GameSystem::OfflineSystem().Idle(); }, 240));
    EXPECT_EQ(Popup().Profit(), BigFloat(kIncome * 120));
    EXPECT_EQ(BoxesOnBoard(), 3) << "120 min: three boxes";
    CopyAsKilled(g.H().DataDir(), killed);
  }
  const PlayerData kept =
      ReadSaveText(testing_support::ReadBytes(killed.path / "GameSave1.dat"), T0());
  EXPECT_GE(Stage(kept).Money, BigFloat(2000 + kIncome * 120));
  EXPECT_EQ(BoxEntries(Stage(kept)), 3);
  EXPECT_EQ(Stage(kept).LeaveStageTime, T0() + -120 * kMinute + 120 * kMinute);
  const BigFloat storedIncome = Stage(kept).MoneyPer;
  ASSERT_GT(storedIncome, BigFloat(0)) << "the runner's, as it stood at the pay";

  Harness h(Restart(killed, T0() + 5 * kMinute));
  ASSERT_TRUE(h.RunUntil(Started));
  ASSERT_TRUE(WaitOpen(h));
  EXPECT_EQ(Popup().Profit(), storedIncome * BigFloat(5)) << "only the five minutes since";
  EXPECT_EQ(BoxesOnBoard(), 3) << "no box for the time already paid";
  EXPECT_GE(ValueSystem::Instance().Money(), Stage(kept).Money);
}

// The doubling through the desktop's house advert: an advert closed early grants nothing and
// keeps both buttons; one watched to the reward pays the amount once more, counts the figure up
// to the doubled amount without passing it, and is in storage at once. Nothing pays it again:
// not the reward a second time, not the line showing the popup again.
TEST(Offline, TheDoublingIsPaidOnceAndKeptAcrossAKill) {
  TempDir killed;
  {
    // One coin a second for five minutes: five coins, ten when doubled.
    BoardGame g(LeftAt(T0() + -5 * kMinute, "1"), StartingAt(T0(), "now"));
    Harness& h = g.H();
    ASSERT_TRUE(WaitOpen(h));
    PopupOffline& popup = Popup();
    ASSERT_EQ(popup.Profit(), BigFloat(5));
    EXPECT_EQ(Money(), "2005");

    TapButton(h, popup.Button2X);
    ASSERT_TRUE(h.RunUntil(HouseAdvert::AnyOnScreen, 120));
    h.RunSeconds(3);
    h.Back();  // closed early
    h.RunFrames(3);
    EXPECT_EQ(Money(), "2005");
    EXPECT_TRUE(OfflineOpen());
    EXPECT_TRUE(Must(popup.ButtonGroup).GetNode().ActiveSelf()) << "still offered";

    TapButton(h, popup.Button2X);
    ASSERT_TRUE(h.RunUntil(HouseAdvert::AnyOnScreen, 120));
    h.RunSeconds(16);  // the house advert's fifteen seconds, to the reward
    h.Back();
    std::vector<std::string> shown;
    bool copied = false;
    for (int i = 0; i < 180 && OfflineOpen(); ++i) {
      h.RunFrames(1);
      shown.push_back(Must(popup.TextProfit).Text());
      if (!copied && Money() == "2010") {
        // The frame the doubling is paid: a kill now.
        CopyAsKilled(h.DataDir(), killed);
        copied = true;
      }
      if (i == 5) {
        // The line runs its first popup again (a member that was not in it leaves it): the
        // payment on screen is not offered again.
        UIStation::Instance().RemoveAction(eUI::NoSpace);
        EXPECT_FALSE(Must(popup.ButtonGroup).GetNode().ActiveSelf());
        popup.AdsCallBack(popup.Payment());  // a second reward for the same payment
      }
    }
    EXPECT_TRUE(copied);
    EXPECT_EQ(Money(), "2010") << "doubled once";
    EXPECT_FALSE(OfflineOpen()) << "it closes itself after the swell";
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "<sprite=0>10");
    for (const std::string& s : shown)
      EXPECT_LE(std::stoi(s.substr(std::string("<sprite=0>").size())), 10) << "never past it";
    EXPECT_FALSE(UIStation::Instance().LineUp().IsLiningUp(eUI::Offline));
  }
  ASSERT_TRUE(std::filesystem::exists(killed.path / "GameSave1.dat"));
  Harness h(Restart(killed, T0() + 30'000'000));
  ASSERT_TRUE(h.RunUntil(Started));
  h.RunSeconds(1);
  EXPECT_EQ(Money(), "2010") << "kept across the kill";
  EXPECT_FALSE(OfflineOpen()) << "the time was paid already";
}

// Closed by the back key while its doubled pay counts up, the popup's own closing never fires
// later: the next payment's popup stays open.
TEST(Offline, ABackKeyCloseCancelsThePopupsOwnClosing) {
  BoardGame g(LeftAt(T0() + -5 * kMinute, "1"), StartingAt(T0()));
  Harness& h = g.H();
  ASSERT_TRUE(WaitOpen(h));
  PopupOffline& popup = Popup();
  TapButton(h, popup.Button2X);  // in the development tree the reward comes at once
  h.RunFrames(2);
  ASSERT_EQ(Money(), "2010");
  h.Back();
  EXPECT_FALSE(OfflineOpen());
  EXPECT_EQ(Money(), "2010");

  auto next = std::make_shared<OfflinePayment>();
  next->Money = BigFloat(3);
  next->Minutes = 3;
  next->LimitMinutes = kLimit;
  UIStation::Instance().AddToLine(eUI::Offline, {std::any(next)});
  ASSERT_TRUE(WaitOpen(h));
  h.RunSeconds(3);
  EXPECT_TRUE(OfflineOpen()) << "the closing of the earlier showing was cancelled";
  EXPECT_EQ(popup.Profit(), BigFloat(3));
  EXPECT_TRUE(Must(popup.ButtonGroup).GetNode().ActiveSelf());
}

// Pay that comes in while the popup still shows an earlier one, not doubled, is counted into it:
// the player sees everything earned since they last collected, and doubling doubles it all.
TEST(Offline, PayWhileThePopupIsOpenIsCountedIntoIt) {
  BoardGame g(RunnerLeftAt(T0() + -10 * kMinute), StartingAt(T0()));
  Harness& h = g.H();
  ASSERT_TRUE(WaitOpen(h));
  PopupOffline& popup = Popup();
  const std::shared_ptr<OfflinePayment> first = popup.Payment();

  const BigFloat live = PlayerDataSystem::Instance().GetMoneyPer();
  AwayFor(h, 20 * 60);
  h.RunFrames(3);
  ASSERT_TRUE(OfflineOpen());
  EXPECT_EQ(popup.Payment(), first) << "one popup, one payment";
  EXPECT_EQ(popup.Profit(), BigFloat(kIncome * 10) + live * BigFloat(20));
  EXPECT_NE(Must(popup.TextMaxAway).Text().find(">0.5 h<"), std::string::npos)
      << "30 minutes: " << Must(popup.TextMaxAway).Text();

  const BigFloat before = ValueSystem::Instance().Money();
  TapButton(h, popup.Button2X);  // in the development tree the reward comes at once
  h.RunFrames(2);
  EXPECT_GE(ValueSystem::Instance().Money() - before, popup.Payment()->Money);
  EXPECT_TRUE(first->Doubled);
}

// A leave time that is no time (an edited or damaged record) costs that value only: it reads as
// the moment of the load, with a warning naming it, so nothing is paid and the rest plays on.
TEST(Offline, ALeaveTimeThatCannotBeReadPaysNothing) {
  BoardSave save = LeftAt(T0() + -30 * kHour);
  save.money = "123456";
  BoardGame::Options o = StartingAt(T0());
  o.editSave = [](std::string& text) {
    const std::string member = "\"LeaveStageTime\":\"";
    const std::size_t at = text.find(member);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = text.find('"', at + member.size());
    text.replace(at + member.size(), end - at - member.size(), "yesterday at noon");
  };
  BoardGame g(save, o);
  g.H().RunSeconds(2);
  EXPECT_EQ(g.H().Log().Count(engine::LogLevel::Warning, "/SceneDatas/1/LeaveStageTime"), 1);
  EXPECT_FALSE(OfflineOpen());
  EXPECT_EQ(Money(), "123456");
  EXPECT_EQ(BoxesOnBoard(), 0);
  EXPECT_NE(Must(PlaceGroup::Instance().Places()[0]).GetHamster(), nullptr)
      << "the board is the record's";
}
