/*
 * Pins down the JSON text of a saved record: its exact form, what reading tolerates and what it
 * refuses. Most tests write a fully filled record, change one member of the text, read it back and
 * compare the result as text with an expected record changed in the same way. Damage to a single
 * value costs that value and logs one warning, while a bad amount, a stage that is no object or
 * broken JSON makes the reader throw SaveTextError. Log checks need their LogCapture alive before
 * the read. The remaining tests cover times, floats, amounts, clock offsets and size limits.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "game/state/SaveCheck.h"
#include "game/state/SaveText.h"
#include "support/CaseName.h"
#include "support/Must.h"

using namespace game;
using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;

using testing_support::CaseName;
using testing_support::Must;

namespace {

// 09:00 on a clock 60 minutes ahead of UTC, so 08:00 UTC. It is also the time a new record
// carries, so a time that was reset can be recognised by being equal to it.
const DateTime kNow = DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60);

// Builds the record whose text is kSampleText; a change to a value here needs the same change
// there. Profit5XEndTime is left at kNow and TutorialStep at its default.
PlayerData SampleRecord() {
  PlayerData d(kNow);
  d.AppVersion = "1.2.0";
  // Six fraction digits check that microseconds survive; the half second in SpeedUpEndTime checks
  // that trailing zeros are dropped, giving .5 in the text.
  d.CloseAppTime = DateTime::FromLocal(2026, 12, 22, 9, 30, 15, 60, 123456);
  d.FeatureTip = eFeatureTip::ClickBuy1st | eFeatureTip::DragToMerge1;
  d.FeatureDeco = eFeatureDeco::Shed | eFeatureDeco::Food;
  SceneData s(kNow);
  s.Money = BigFloat(12345);
  s.MoneyPer = BigFloat(40);
  s.Level = 3;
  s.Exp = 7;
  s.LeaveStageTime = DateTime::FromLocal(2026, 12, 22, 8, 0, 0, 60);
  s.SpeedUpEndTime = DateTime::FromLocal(2026, 12, 22, 9, 5, 0, 60, 500000);
  s.HamsterHave = {"Hamster1_1", "Hamster1_2"};
  s.MaxHamster = "Hamster1_2";
  PlaceSaveState boxed;
  boxed.BoxType = eBoxType::AdsFree;
  s.PlaceState.Set(3, boxed);  // added first, so written first
  PlaceSaveState running;
  running.HamsterID = "Hamster1_1";
  running.IsRun = true;
  running.HamsterRunSaveState = {{1.5f, -0.1f}, {0, 0, 180}, eRunState::UpperCircle};
  s.PlaceState.Set(0, running);
  s.HamsterBuyStates.Set("Hamster1_2", {5, true});
  d.SceneDatas.Set(1, s);
  return d;
}

// The exact text expected for SampleRecord. Place 3 comes before place 0 because collections keep
// the order of insertion, a missing hamster is written as null, amounts are strings, flag sets and
// enums are numbers, and whole floats keep a .0.
constexpr const char* kSampleText =
    R"({"AppVersion":"1.2.0","CloseAppTime":"2026-12-22T09:30:15.123456+01:00","TutorialStep":0,)"
    R"("FeatureTip":5,"FeatureDeco":9,"SceneDatas":{"1":{"Money":"12345","MoneyPer":"40",)"
    R"("Level":3,"Exp":7,"LeaveStageTime":"2026-12-22T08:00:00+01:00",)"
    R"("SpeedUpEndTime":"2026-12-22T09:05:00.5+01:00","Profit5XEndTime":"2026-12-22T09:00:00+01:00",)"
    R"("HamsterHave":["Hamster1_1","Hamster1_2"],"MaxHamster":"Hamster1_2","PlaceState":{)"
    R"("3":{"HamsterID":null,"BoxType":2,"IsRun":false,"HamsterRunSaveState":{"Pos":{"x":0.0,)"
    R"("y":0.0},"Angle":{"x":0.0,"y":0.0,"z":0.0},"State":0}},"0":{"HamsterID":"Hamster1_1",)"
    R"("BoxType":0,"IsRun":true,"HamsterRunSaveState":{"Pos":{"x":1.5,"y":-0.1},"Angle":{"x":0.0,)"
    R"("y":0.0,"z":180.0},"State":2}}},"HamsterBuyStates":{"Hamster1_2":{"MoneyTimes":5,)"
    R"("HaveDiscount":true}}}}})";

// Returns a reference into the record, so callers can edit the stage in place.
SceneData& Stage(PlayerData& d) {
  return Must(d.SceneDatas.Find(1), "stage 1");
}

// The sample with no member of a record, collection or time at a new record's value.
PlayerData FullRecord() {
  // The sample leaves this end time at kNow. Resetting it would then change nothing, and the null
  // case for it would fail its own guard.
  PlayerData d = SampleRecord();
  Stage(d).Profit5XEndTime = DateTime::FromLocal(2026, 12, 22, 9, 10, 0, 60);
  return d;
}

// Its text with the member at `pointer` (which must be there) replaced by `value`.
std::string FullRecordWith(const char* pointer, const char* value) {
  using Json = nlohmann::ordered_json;
  // The ordered JSON type keeps members as they were written. The default one sorts keys, and its
  // dump could not be compared with the writer's text.
  Json j = Json::parse(WriteSaveText(FullRecord()));
  // at() throws when the pointer leads nowhere, so a mistyped path fails the test instead of
  // adding a new member.
  j.at(Json::json_pointer(pointer)) = Json::parse(value);
  return j.dump();
}

PlaceSaveState& RunningPlace(PlayerData& d) {
  return Must(Stage(d).PlaceState.Find(0), "place 0");
}

struct NullCase {
  const char* name;
  const char* member;          // a JSON pointer into the full record's text
  void (*reset)(PlayerData&);  // sets that member of the record to a new record's value
};

// GoogleTest finds this by argument lookup and uses it to print a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const NullCase& c, std::ostream* os) {
  *os << c.name;
}

// Each row pairs a path in the text with the same reset on the record. The lambdas capture
// nothing, which lets them convert to plain function pointers. A null in the list of owned kinds
// leaves an empty string in its position, so the list keeps its length.
const NullCase kNullCases[] = {
    {"the close time", "/CloseAppTime", [](PlayerData& d) { d.CloseAppTime = kNow; }},
    {"the stages", "/SceneDatas", [](PlayerData& d) { d.SceneDatas.clear(); }},
    {"the stage-leave time", "/SceneDatas/1/LeaveStageTime",
     [](PlayerData& d) { Stage(d).LeaveStageTime = kNow; }},
    {"the speed boost's end", "/SceneDatas/1/SpeedUpEndTime",
     [](PlayerData& d) { Stage(d).SpeedUpEndTime = kNow; }},
    {"the profit boost's end", "/SceneDatas/1/Profit5XEndTime",
     [](PlayerData& d) { Stage(d).Profit5XEndTime = kNow; }},
    {"the owned kinds", "/SceneDatas/1/HamsterHave",
     [](PlayerData& d) { Stage(d).HamsterHave.clear(); }},
    {"the places", "/SceneDatas/1/PlaceState", [](PlayerData& d) { Stage(d).PlaceState.clear(); }},
    {"the purchases", "/SceneDatas/1/HamsterBuyStates",
     [](PlayerData& d) { Stage(d).HamsterBuyStates.clear(); }},
    {"a place's run record", "/SceneDatas/1/PlaceState/0/HamsterRunSaveState",
     [](PlayerData& d) { RunningPlace(d).HamsterRunSaveState = {}; }},
    {"a run's position", "/SceneDatas/1/PlaceState/0/HamsterRunSaveState/Pos",
     [](PlayerData& d) { RunningPlace(d).HamsterRunSaveState.Pos = {}; }},
    {"a run's rotation", "/SceneDatas/1/PlaceState/0/HamsterRunSaveState/Angle",
     [](PlayerData& d) { RunningPlace(d).HamsterRunSaveState.Angle = {}; }},
    // Strings read null as they always have.
    {"the app version", "/AppVersion", [](PlayerData& d) { d.AppVersion.clear(); }},
    {"the top kind", "/SceneDatas/1/MaxHamster",
     [](PlayerData& d) { Stage(d).MaxHamster.clear(); }},
    {"a place's hamster", "/SceneDatas/1/PlaceState/0/HamsterID",
     [](PlayerData& d) { RunningPlace(d).HamsterID.reset(); }},
    {"an owned kind", "/SceneDatas/1/HamsterHave/1",
     [](PlayerData& d) { Stage(d).HamsterHave[1].clear(); }},
};

class SaveTextNull : public testing::TestWithParam<NullCase> {};

}  // namespace

TEST_P(SaveTextNull, ReadsAsAMissingMemberAndKeepsTheRest) {
  const NullCase& c = GetParam();
  PlayerData want = FullRecord();
  c.reset(want);
  // If the reset changed nothing, the comparison below would pass even when the null was ignored,
  // so each case must first show that its member held something else.
  ASSERT_NE(WriteSaveText(want), WriteSaveText(FullRecord())) << "the member held no default";
  const PlayerData read = ReadSaveText(FullRecordWith(c.member, "null"), kNow);
  // The written text holds every member: equal texts are equal records.
  EXPECT_EQ(WriteSaveText(read), WriteSaveText(want));
}

INSTANTIATE_TEST_SUITE_P(SaveText, SaveTextNull, testing::ValuesIn(kNullCases), CaseName());

// A null where the record holds an amount or a stage says nothing of the progress it held: the
// record is refused, so the other slot is read.
TEST(SaveText, NullsThatWouldLoseProgressAreStillRefused) {
  const struct {
    const char* member;
    const char* value;
    const char* fragment;
  } cases[] = {
      {"/SceneDatas/1/Money", "null", "/SceneDatas/1/Money: '' is not an amount"},
      {"/SceneDatas/1/MoneyPer", "null", "/SceneDatas/1/MoneyPer: '' is not an amount"},
      {"/SceneDatas/1", "null", "/SceneDatas/1: expected an object"},
  };
  // Reading must throw here; a normal return reaches ADD_FAILURE, and the message must name the
  // path as well as the reason.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    const std::string text = FullRecordWith(c.member, c.value);
    try {
      ReadSaveText(text, kNow);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const SaveTextError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

namespace {

// The full record's text with the member at `pointer` set to `value`, added at the end of its
// object when the record has no such member.
std::string FullRecordSetting(const char* pointer, const char* value) {
  using Json = nlohmann::ordered_json;
  Json j = Json::parse(WriteSaveText(FullRecord()));
  // Unlike at(), operator[] creates a missing last member, so this also serves the rows that add
  // unknown members or odd place keys.
  j[Json::json_pointer(pointer)] = Json::parse(value);
  return j.dump();
}

// Place 3 has a box and no hamster, so it is the one where resetting the box type makes a
// difference.
PlaceSaveState& BoxedPlace(PlayerData& d) {
  return Must(Stage(d).PlaceState.Find(3), "place 3");
}

HamsterBuyState& Purchase(PlayerData& d) {
  return Must(Stage(d).HamsterBuyStates.Find("Hamster1_2"), "the purchases of Hamster1_2");
}

// A macro rather than a constant, because the rows join it to a suffix by literal concatenation,
// which works only between string literals.
#define RUN "/SceneDatas/1/PlaceState/0/HamsterRunSaveState"
// A well-formed place, so that in the rows using it the key alone is at fault.
constexpr const char* kPlaceEntry = R"({"HamsterID":"Hamster1_4","BoxType":0,"IsRun":false})";

struct DamageCase {
  const char* name;
  const char* member;  // a JSON pointer into the full record's text
  const char* value;   // the JSON put there
  // The member as the record reads it: at a new record's value. Null: the text is kept whole,
  // the member with it (what a later version writes, a place no board has).
  void (*reset)(PlayerData&);
  bool logged = true;  // with one warning naming the member
};

void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

// One bad coordinate resets the whole position: with x at 1e308, the good y of -0.1 goes back to 0
// as well.
void NewPosition(PlayerData& d) {
  RunningPlace(d).HamsterRunSaveState.Pos = {};
}
void NewSection(PlayerData& d) {
  RunningPlace(d).HamsterRunSaveState.State = eRunState::None;
}
// A new stage starts at level 1, which is why a level of zero counts as damage while experience
// may be 0.
void NewLevel(PlayerData& d) {
  Stage(d).Level = 1;
}
void NewExp(PlayerData& d) {
  Stage(d).Exp = 0;
}
void NotRunning(PlayerData& d) {
  RunningPlace(d).IsRun = false;
}

// Values sit just outside their range where that matters: 1e39 fits a double but not a float,
// whose largest value is about 3.4e38, and 2147483648 is one more than the largest 32-bit int. A
// number among the owned kinds is removed from the list, unlike a null, which leaves an empty
// string. Rows with a null reset expect the text to survive unchanged; for instance, the
// decoration value 73 is the sample's 9 plus 64, and must come back as 73.
const DamageCase kDamageCases[] = {
    {"a position far past a float", RUN "/Pos/x", "1e308", NewPosition},
    {"a position just past a float", RUN "/Pos/y", "1e39", NewPosition},
    {"a position far below a float", RUN "/Pos/x", "-1e308", NewPosition},
    {"a position that is none", RUN "/Pos/x", "null", NewPosition},
    {"a rotation past a float", RUN "/Angle/z", "1e39",
     [](PlayerData& d) { RunningPlace(d).HamsterRunSaveState.Angle = {}; }},
    {"a section past the last", RUN "/State", "6", NewSection},
    {"a section below the first", RUN "/State", "-1", NewSection},
    {"a section that is none", RUN "/State", "null", NewSection},
    {"a run record that is a number", RUN, "5",
     [](PlayerData& d) { RunningPlace(d).HamsterRunSaveState = {}; }},
    {"a place key past the int range", "/SceneDatas/1/PlaceState/2147483648", kPlaceEntry, nullptr},
    {"a place key with a blank", "/SceneDatas/1/PlaceState/ 1", kPlaceEntry, nullptr},
    {"a place key that is no number", "/SceneDatas/1/PlaceState/abc", kPlaceEntry, nullptr},
    {"a place that is none", "/SceneDatas/1/PlaceState/0", "null",
     [](PlayerData& d) { RunningPlace(d) = {}; }},
    {"a run flag that is none", "/SceneDatas/1/PlaceState/0/IsRun", "null", NotRunning},
    {"a run flag that is a number", "/SceneDatas/1/PlaceState/0/IsRun", "1", NotRunning},
    {"a hamster that is a number", "/SceneDatas/1/PlaceState/0/HamsterID", "5",
     [](PlayerData& d) { RunningPlace(d).HamsterID.reset(); }},
    {"a box type that is text", "/SceneDatas/1/PlaceState/3/BoxType", R"("2")",
     [](PlayerData& d) { BoxedPlace(d).BoxType = eBoxType::None; }},
    {"a level of zero", "/SceneDatas/1/Level", "0", NewLevel},
    {"a level with a fraction", "/SceneDatas/1/Level", "1.5", NewLevel},
    {"a level that is none", "/SceneDatas/1/Level", "null", NewLevel},
    {"experience past the int range", "/SceneDatas/1/Exp", "99999999999", NewExp},
    {"experience below zero", "/SceneDatas/1/Exp", "-1", NewExp},
    {"a close time that is no time", "/CloseAppTime", R"("yesterday")",
     [](PlayerData& d) { d.CloseAppTime = kNow; }},
    {"a stage-leave time that is a number", "/SceneDatas/1/LeaveStageTime", "0",
     [](PlayerData& d) { Stage(d).LeaveStageTime = kNow; }},
    {"owned kinds that are no list", "/SceneDatas/1/HamsterHave", R"("Hamster1_1")",
     [](PlayerData& d) { Stage(d).HamsterHave.clear(); }},
    {"an owned kind that is a number", "/SceneDatas/1/HamsterHave/1", "5",
     [](PlayerData& d) { Stage(d).HamsterHave.pop_back(); }},
    {"a purchase count below zero", "/SceneDatas/1/HamsterBuyStates/Hamster1_2/MoneyTimes", "-2",
     [](PlayerData& d) { Purchase(d).MoneyTimes = 0; }},
    {"a purchase that is none", "/SceneDatas/1/HamsterBuyStates/Hamster1_2", "null",
     [](PlayerData& d) { Purchase(d) = {}; }},
    {"decorations that are none", "/FeatureDeco", "null",
     [](PlayerData& d) { d.FeatureDeco = eFeatureDeco::None; }},
    {"tips that are text", "/FeatureTip", R"("5")",
     [](PlayerData& d) { d.FeatureTip = eFeatureTip::None; }},
    // What a later version writes is no damage: kept, and not logged.
    {"tip bits this version does not know", "/FeatureTip", "1049109", nullptr, false},
    {"decoration bits this version does not know", "/FeatureDeco", "73", nullptr, false},
    {"a member of the record it does not know", "/Later", R"({"a":[1,2.5,null,"x"]})", nullptr,
     false},
    {"a member of a stage", "/SceneDatas/1/Pets", R"(["Mouse"])", nullptr, false},
    {"a member of a place", "/SceneDatas/1/PlaceState/0/Hat", R"("red")", nullptr, false},
    {"a member of a run", RUN "/Lane", "2", nullptr, false},
    {"a member of a purchase", "/SceneDatas/1/HamsterBuyStates/Hamster1_2/AdsTimes", "3", nullptr,
     false},
};
#undef RUN

class SaveTextDamage : public testing::TestWithParam<DamageCase> {};

}  // namespace

// One value that cannot be used costs that value, not the record: the rest is read as it was.
TEST_P(SaveTextDamage, CostsThatValueAloneWithOneLogLine) {
  const DamageCase& c = GetParam();
  const std::string text = FullRecordSetting(c.member, c.value);
  // Has to exist before the read, as the warnings are logged during it.
  LogCapture log;
  const PlayerData read = ReadSaveText(text, kNow);
  // With a reset, the expected result is the full record with that member at its new value;
  // without one, the text must come back byte for byte, unknown members and odd keys included.
  if (c.reset) {
    PlayerData want = FullRecord();
    c.reset(want);
    ASSERT_NE(WriteSaveText(want), WriteSaveText(FullRecord())) << "the member held no default";
    EXPECT_EQ(WriteSaveText(read), WriteSaveText(want));
  } else {
    EXPECT_EQ(WriteSaveText(read), text);
  }
  // Replacing a bad value must leave a record that also passes the game's own check, not merely
  // one that parses.
  EXPECT_NO_THROW(CheckSaveRecord(read)) << "a record the game plays on";
  // An empty fragment matches any message, so this counts all warnings and catches a second one
  // about something else.
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), c.logged ? 1 : 0);
  if (c.logged) {
    // The colon ends the path, so a warning about a member deeper down would not match.
    EXPECT_EQ(log.Count(LogLevel::Warning, std::string("save text ") + c.member + ":"), 1);
  }
  // A second round trip must change nothing: once repaired and written, a record is stable.
  const std::string written = WriteSaveText(read);
  EXPECT_EQ(WriteSaveText(ReadSaveText(written, kNow)), written) << "reads back as written";
}

INSTANTIATE_TEST_SUITE_P(SaveText, SaveTextDamage, testing::ValuesIn(kDamageCases), CaseName());

TEST(SaveText, WritesEveryFieldInOrderInTheCompactForm) {
  EXPECT_EQ(WriteSaveText(SampleRecord()), kSampleText);
}

TEST(SaveText, ReadsBackWhatItWrote) {
  // Reads the fixed text instead of fresh writer output, so a matching change in both reader and
  // writer would still be noticed.
  PlayerData back = ReadSaveText(kSampleText, kNow);
  EXPECT_EQ(WriteSaveText(back), kSampleText);
  const SceneData& s = Must(back.SceneDatas.Find(1));
  EXPECT_EQ(s.Level, 3);
  ASSERT_TRUE(s.PlaceState.Find(0));
  // Exact equality is intended: the short text -0.1 must lead back to the very same float.
  EXPECT_EQ(Must(s.PlaceState.Find(0)).HamsterRunSaveState.Pos.y, -0.1f);
  EXPECT_FALSE(Must(s.PlaceState.Find(3)).HamsterID.has_value());
  EXPECT_EQ(back.CloseAppTime, SampleRecord().CloseAppTime);
  EXPECT_EQ(Must(s.HamsterBuyStates.Find("Hamster1_2")).MoneyTimes, 5);
}

// The record holds amounts, not their texts: what the game writes comes back to the letter, any
// size and fraction included, and another spelling of an amount is written as the game writes it.
TEST(SaveText, AmountsReadExactlyAndAreWrittenInTheirTextForm) {
  // The 30-digit amount has far more digits than a double can hold, so it only survives if no step
  // goes through one. Leading zeros and trailing fraction zeros are dropped: 002000 becomes 2000,
  // and 2000.50 becomes 2000.5.
  const struct {
    const char* read;
    const char* written;
  } cases[] = {
      {"0", "0"},
      {"2000", "2000"},
      {"123456789012345678901234567890.5", "123456789012345678901234567890.5"},
      {"0.0625", "0.0625"},
      {"002000", "2000"},
      {"2000.50", "2000.5"},
  };
  for (const auto& c : cases) {
    // Doubled braces are literal ones to fmt, and {0} puts the same amount in both members.
    const std::string text =
        fmt::format(R"({{"SceneDatas":{{"1":{{"Money":"{0}","MoneyPer":"{0}"}}}}}})", c.read);
    const PlayerData d = ReadSaveText(text, kNow);
    const SceneData& s = Must(d.SceneDatas.Find(1));
    EXPECT_EQ(s.Money, BigFloat::Parse(c.read)) << c.read;
    const std::string back = WriteSaveText(d);
    // The fragment spans both members, so it also relies on MoneyPer being written directly after
    // Money.
    EXPECT_NE(back.find(fmt::format(R"("Money":"{0}","MoneyPer":"{0}")", c.written)),
              std::string::npos)
        << c.read << " -> " << back;
  }
}

TEST(SaveText, MissingMembersKeepANewRecordsValuesAndUnknownOnesAreIgnored) {
  // Only Level is given, so the other values checked below come from a new record, whose times are
  // the second argument of the read. The unknown members do not disturb their neighbours.
  PlayerData d =
      ReadSaveText(R"({"Extra":[1,2],"SceneDatas":{"1":{"Level":4,"Later":true}}})", kNow);
  EXPECT_EQ(d.AppVersion, "");
  EXPECT_EQ(d.CloseAppTime, kNow);
  const SceneData& s = Must(d.SceneDatas.Find(1));
  EXPECT_EQ(s.Level, 4);
  EXPECT_EQ(s.Money.ToString(), "2000");
  EXPECT_EQ(s.Exp, 0);
  EXPECT_TRUE(s.HamsterHave.empty());
  EXPECT_EQ(s.SpeedUpEndTime, kNow);
}

TEST(SaveText, TimesWithAnOffsetBecomeTheDevicesLocalTime) {
  struct Case {
    const char* text;
    DateTime instant;
  };
  // The last row crosses a leap day: 23:59:59.5 at -05:30 on 29 February 2024 is 05:29:59.5 UTC on
  // 1 March, hence 06:29:59.5 on the local clock. Seven fraction digits are accepted and cut to
  // six, so .1234567 becomes 123456 microseconds.
  const Case cases[] = {
      // Written in Tokyo, read in Berlin: the same instant on the local clock.
      {"2026-12-22T17:00:00+09:00", DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60)},
      {"2026-12-22T08:00:00Z", DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60)},
      {"2026-12-22T09:00:00", DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60)},  // local already
      {"2026-12-22T09:00:00.1234567+01:00",
       DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60, 123456)},  // below a microsecond is lost
      {"2024-02-29T23:59:59.5-05:30", DateTime::FromLocal(2024, 3, 1, 6, 29, 59, 60, 500000)},
  };
  for (const Case& c : cases) {
    // The second argument is the reading clock's offset in minutes. It is the offset of the
    // result, and it also stands in for one that the text leaves out.
    auto t = ParseSaveTime(c.text, 60);
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(t->utcMicros, c.instant.utcMicros) << c.text;
    EXPECT_EQ(t->offsetMinutes, 60) << c.text;
  }
  // These fail on a missing clock time, a month or day that does not exist (2025 has no 29
  // February), a point without digits, an eighth fraction digit, a one-digit offset hour, or
  // trailing text.
  for (const char* bad :
       {"", "2026-12-22", "2026-13-01T00:00:00+01:00", "2026-04-31T00:00:00", "2025-02-29T00:00:00",
        "2026-12-22T09:00:00.+01:00", "2026-12-22T09:00:00.12345678", "2026-12-22T09:00:00+1:00",
        "2026-12-22T09:00:00 trailing"})
    EXPECT_FALSE(ParseSaveTime(bad, 60)) << bad;

  // The first and last four-digit years, read in a time zone that moves them past the ends:
  // written back at the end of the range, so the record still reads.
  for (const char* far : {"0000-01-01T00:30:00+01:00", "9999-12-31T23:30:00-01:00"}) {
    // The offset is chosen to push each time out of range. 00:30 at +01:00 in year 0 is 23:30 UTC
    // the day before, and 22:30 on a clock at -60. The other is 00:30 UTC on the first day of year
    // 10000, and 01:30 at +60.
    const int offset = far[0] == '0' ? -60 : 60;
    PlayerData d = ReadSaveText(std::string(R"({"CloseAppTime":")") + far + "\"}",
                                DateTime::FromLocal(2026, 12, 22, 9, 0, 0, offset));
    const std::string again = WriteSaveText(d);
    EXPECT_NO_THROW(ReadSaveText(again, kNow)) << again;
  }
}

TEST(SaveText, FloatsUseTheirShortestFormWithAPointOrAnExponent) {
  PlayerData d(kNow);
  SceneData s(kNow);
  PlaceSaveState p;
  // The values cover each form: 1e20 needs an exponent, 3.0 keeps its point, -2.5e-07 has a
  // two-digit exponent, and 359.99 must not appear with the extra digits a float carries when
  // widened to a double.
  p.HamsterRunSaveState.Pos = {1e20f, 3.0f};
  p.HamsterRunSaveState.Angle = {0.1f, -2.5e-7f, 359.99f};
  s.PlaceState.Set(0, p);
  d.SceneDatas.Set(1, s);
  const std::string text = WriteSaveText(d);
  EXPECT_NE(text.find(R"("Pos":{"x":1e+20,"y":3.0})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Angle":{"x":0.1,"y":-2.5e-07,"z":359.99})"), std::string::npos) << text;
  const PlayerData read = ReadSaveText(text, kNow);
  // Points into `read`, so that record has to stay a named local for as long as `back` is used.
  const PlaceSaveState* back = &Must(Must(read.SceneDatas.Find(1)).PlaceState.Find(0));
  EXPECT_EQ(back->HamsterRunSaveState.Angle.y, -2.5e-7f);
  EXPECT_EQ(back->HamsterRunSaveState.Pos.x, 1e20f);
}

TEST(SaveText, TextThatIsNoRecordIsRefusedSayingWhere) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // Here the whole record is refused, in contrast to the single values that are merely reset. The
  // cases are broken syntax, a container of the wrong kind, a stage key that is no number, and
  // amounts that are malformed or not strings. The last row shows that a number beyond a double,
  // 1e400, refuses the text even in an unknown member.
  const Case cases[] = {
      {"", "empty"},
      {"{\"AppVersion\":", "save text"},
      {"[1,2]", "expected an object"},
      {R"({"SceneDatas":{"one":{}}})", "/SceneDatas/one: the key is not a whole number"},
      {R"({"SceneDatas":5})", "save text /SceneDatas: expected an object"},
      {R"({"SceneDatas":{"1":[]}})", "/SceneDatas/1: expected an object"},
      {R"({"SceneDatas":{"1":{"Money":"12a"}}})", "/SceneDatas/1/Money: '12a' is not an amount"},
      {R"({"SceneDatas":{"1":{"Money":"1,5"}}})", "/SceneDatas/1/Money: '1,5' is not an amount"},
      {R"({"SceneDatas":{"1":{"MoneyPer":"1,000"}}})",
       "/SceneDatas/1/MoneyPer: '1,000' is not an amount"},
      {R"({"SceneDatas":{"1":{"Money":5}}})", "/SceneDatas/1/Money: expected a string"},
      {R"({"SceneDatas":{"1":{"Money":"5"}},"x":1e400})", "save text /x: number out of range"},
  };
  for (const Case& c : cases) {
    try {
      ReadSaveText(c.text, kNow);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SaveTextError& e) {
      // Checks for a fragment rather than the full message, so the JSON library's own wording can
      // differ.
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// A clock beyond ±14:59 (a made-up zone such as TZ=ABC-15, a replay's offset) must not make the
// record unreadable: the game writes only offsets it reads, at the same instant.
TEST(SaveText, TimesFromAClockPastTheOffsetEdgeReadBack) {
  // 899 minutes is 14:59, the last offset that can be written, and 900 is the first one past it;
  // both signs are tried, along with far larger values.
  for (const int offset : {900, -900, 99999, -99999, 899, -899}) {
    SCOPED_TRACE(offset);
    PlayerData d = SampleRecord();
    // The instant is 2026-12-22 10:00:00.123456 UTC. Only the offset varies between rounds, and it
    // must not influence the instant that is read back.
    d.CloseAppTime = DateTime{1'797'933'600'123'456, offset};
    const std::string text = WriteSaveText(d);
    // The fallback time is the same second without the 123456 microseconds. Had the written time
    // been rejected and replaced by it, the comparison below would show the difference.
    const PlayerData back = ReadSaveText(text, DateTime{1'797'933'600'000'000, 60});
    EXPECT_EQ(back.CloseAppTime.utcMicros, d.CloseAppTime.utcMicros);
    const auto t = ParseSaveTime(FormatSaveTime(d.CloseAppTime), 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->utcMicros, d.CloseAppTime.utcMicros);
  }
}

TEST(SaveText, TheSystemClockKeepsItsOffsetWithinTheEdge) {
  const char* old = std::getenv("TZ");
  // Copied at once, because the setenv calls below may invalidate the pointer that getenv
  // returned.
  const std::string saved = old ? old : "";
  // POSIX zone strings count westward, so ABC-15 is 15 hours ahead of UTC and ABC+15 is 15 behind,
  // both past the edge. XYZ-14:30 is 870 minutes ahead and still fits.
  for (const char* zone : {"ABC-15", "ABC+15", "XYZ-14:30", "UTC0"}) {
    setenv("TZ", zone, 1);
    // Makes the C library take up the changed TZ before the clock is asked for its offset.
    tzset();
    const int offset = engine::SystemClock().Now().offsetMinutes;
    EXPECT_LE(std::abs(offset), 14 * 60 + 59) << zone;
    EXPECT_TRUE(ParseSaveTime(FormatSaveTime(engine::SystemClock().Now()), 0)) << zone;
  }
  // The zone is process-wide state, so it is restored for later tests, with an unset variable kept
  // distinct from one that was set but empty.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// Junk is not kept for ever: a member longer than the game ever writes there is dropped with a
// warning naming its length, and reads as a new record's value; one just within is kept.
TEST(SaveText, AMemberLongerThanTheGameWritesIsDroppedNamingItsLength) {
  using Json = nlohmann::ordered_json;
  // For identifiers the limit applies to the characters themselves. For an unknown member it
  // applies to its JSON text, quotes included, so the longest value allowed there is two
  // characters shorter than the limit.
  const struct {
    const char* name;
    std::size_t most;     // the longest kept
    std::size_t quoting;  // bytes the text adds around the value
    void (*put)(Json&, const std::string&);
    void (*reset)(PlayerData&);  // the record without it
  } cases[] = {
      {"the app version", kMaxSavedIdBytes, 0,
       [](Json& j, const std::string& s) { j["AppVersion"] = s; },
       [](PlayerData& d) { d.AppVersion.clear(); }},
      {"the top kind", kMaxSavedIdBytes, 0,
       [](Json& j, const std::string& s) { j["SceneDatas"]["1"]["MaxHamster"] = s; },
       [](PlayerData& d) { Stage(d).MaxHamster.clear(); }},
      {"a place's hamster", kMaxSavedIdBytes, 0,
       [](Json& j, const std::string& s) {
         // An identifier that is too long empties the place's hamster but leaves its run state as
         // it was.
         j["SceneDatas"]["1"]["PlaceState"]["0"]["HamsterID"] = s;
       },
       [](PlayerData& d) { RunningPlace(d).HamsterID.reset(); }},
      {"an owned kind", kMaxSavedIdBytes, 0,
       [](Json& j, const std::string& s) { j["SceneDatas"]["1"]["HamsterHave"][0] = s; },
       [](PlayerData& d) { Stage(d).HamsterHave.erase(Stage(d).HamsterHave.begin()); }},
      {"a purchased kind", kMaxSavedIdBytes, 0,
       [](Json& j, const std::string& s) {
         // Here the long text is a key, not a value. An oversized key drops its whole entry, and
         // as the full record never had that entry, the reset has nothing to do.
         j["SceneDatas"]["1"]["HamsterBuyStates"][s] =
             Json::parse(R"({"MoneyTimes":1,"HaveDiscount":false})");
       },
       [](PlayerData&) {}},
      {"a member it does not know", kMaxUnknownMemberBytes - 2, 2,
       [](Json& j, const std::string& s) { j["SceneDatas"]["1"]["Junk"] = s; }, [](PlayerData&) {}},
  };
  for (const auto& c : cases) {
    // Tries the longest length kept, one byte more, and one mebibyte.
    for (const std::size_t size : {c.most, c.most + 1, std::size_t(1) << 20}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << size << " bytes");
      Json j = Json::parse(WriteSaveText(FullRecord()));
      c.put(j, std::string(size, 'k'));
      const std::string text = j.dump();
      LogCapture log;
      const PlayerData read = ReadSaveText(text, kNow);
      // Within the limit, the text must return unchanged and without a warning, so the boundary
      // itself counts as allowed.
      if (size <= c.most) {
        EXPECT_EQ(WriteSaveText(read), text);
        EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
        continue;
      }
      PlayerData want = FullRecord();
      c.reset(want);
      EXPECT_EQ(WriteSaveText(read), WriteSaveText(want));
      EXPECT_EQ(log.Count(LogLevel::Warning, ""), 1);
      // The warning gives the measured size: for an unknown member one past the limit, that is the
      // letters plus the two quotes.
      EXPECT_EQ(log.Count(LogLevel::Warning, std::to_string(size + c.quoting) + " bytes"), 1);
      // Keeps the log short: even a mebibyte of junk may not push a message to 300 bytes.
      for (const auto& r : log.Records()) EXPECT_LT(r.message.size(), 300u) << r.message;
    }
  }
}

// A value that cannot be used, however long, is quoted in the log and in a refusal by its head.
TEST(SaveText, WhatItCannotUseIsQuotedByItsHeadOnly) {
  // The quotes are part of the text, as it is parsed as a JSON value: a string of about a million
  // letters.
  const std::string huge = "\"" + std::string(1 << 20, 'x') + "\"";
  for (const char* member : {"/CloseAppTime", "/SceneDatas/1/SpeedUpEndTime", "/SceneDatas/1/Level",
                             "/SceneDatas/1/Money"}) {
    SCOPED_TRACE(member);
    LogCapture log;
    std::string refusal;
    try {
      // May return or throw: the two times and the level are reset with a warning, while Money
      // refuses the record. Either way the outcome is gathered for the checks below.
      ReadSaveText(FullRecordWith(member, huge.c_str()), kNow);
    } catch (const SaveTextError& e) {
      refusal = e.what();
    }
    // The comparison counts as 0 or 1, so the sum requires the member to be named exactly once, in
    // a warning or in the refusal but not in both.
    EXPECT_EQ(log.Count(LogLevel::Warning, member) + (refusal.find(member) != std::string::npos),
              1);
    // The failure output is cut as well, so that a broken limit does not flood the test report.
    EXPECT_LT(refusal.size(), 300u) << refusal.substr(0, 300);
    for (const auto& r : log.Records()) EXPECT_LT(r.message.size(), 300u) << r.message;
  }
}
