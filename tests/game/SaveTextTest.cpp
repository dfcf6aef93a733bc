#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "game/state/SaveText.h"
#include "support/CaseName.h"
#include "support/Must.h"

using namespace game;
using engine::DateTime;

using testing_support::CaseName;
using testing_support::Must;

namespace {

const DateTime kNow = DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60);

PlayerData SampleRecord() {
  PlayerData d(kNow);
  d.AppVersion = "1.2.0";
  d.CloseAppTime = DateTime::FromLocal(2026, 12, 22, 9, 30, 15, 60, 123456);
  d.FeatureTip = eFeatureTip::ClickBuy1st | eFeatureTip::DragToMerge1;
  d.FeatureDeco = eFeatureDeco::Shed | eFeatureDeco::Food;
  SceneData s(kNow);
  s.Money = "12345";
  s.MoneyPer = "40";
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

SceneData& Stage(PlayerData& d) {
  return Must(d.SceneDatas.Find(1), "stage 1");
}

// The sample with no member of a record, collection or time at a new record's value.
PlayerData FullRecord() {
  PlayerData d = SampleRecord();
  Stage(d).Profit5XEndTime = DateTime::FromLocal(2026, 12, 22, 9, 10, 0, 60);
  return d;
}

// Its text with the member at `pointer` (which must be there) replaced by `value`.
std::string FullRecordWith(const char* pointer, const char* value) {
  using Json = nlohmann::ordered_json;
  Json j = Json::parse(WriteSaveText(FullRecord()));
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

void PrintTo(const NullCase& c, std::ostream* os) {
  *os << c.name;
}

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
  ASSERT_NE(WriteSaveText(want), WriteSaveText(FullRecord())) << "the member held no default";
  const PlayerData read = ReadSaveText(FullRecordWith(c.member, "null"), kNow);
  // The written text holds every member: equal texts are equal records.
  EXPECT_EQ(WriteSaveText(read), WriteSaveText(want));
}

INSTANTIATE_TEST_SUITE_P(SaveText, SaveTextNull, testing::ValuesIn(kNullCases), CaseName());

// A null (or another type) where the record holds a number, a flag, an amount or a dictionary's
// entry says nothing of what was there: the record is refused, so the other slot is read.
TEST(SaveText, NullsThatWouldLoseProgressAreStillRefused) {
  const struct {
    const char* member;
    const char* value;
    const char* fragment;
  } cases[] = {
      {"/SceneDatas/1/Money", "null", "/SceneDatas/1/Money: '' is not an amount"},
      {"/SceneDatas/1/MoneyPer", "null", "/SceneDatas/1/MoneyPer: '' is not an amount"},
      {"/SceneDatas/1/Level", "null", "/SceneDatas/1/Level: expected a whole number"},
      {"/FeatureDeco", "null", "/FeatureDeco: expected a whole number"},
      {"/SceneDatas/1/PlaceState/0/IsRun", "null", "/0/IsRun: expected true or false"},
      {"/SceneDatas/1/PlaceState/0/HamsterRunSaveState/State", "null",
       "/HamsterRunSaveState/State: expected a whole number"},
      {"/SceneDatas/1/PlaceState/0/HamsterRunSaveState/Pos/x", "null", "/Pos/x: expected a number"},
      {"/SceneDatas/1/HamsterBuyStates/Hamster1_2/MoneyTimes", "null",
       "/Hamster1_2/MoneyTimes: expected a whole number"},
      {"/SceneDatas/1", "null", "/SceneDatas/1: expected an object"},
      {"/SceneDatas/1/PlaceState/0", "null", "/PlaceState/0: expected an object"},
      {"/SceneDatas/1/HamsterBuyStates/Hamster1_2", "null", "/Hamster1_2: expected an object"},
      {"/SceneDatas/1/PlaceState/0/HamsterRunSaveState", "5",
       "/HamsterRunSaveState: expected an object"},
      {"/CloseAppTime", "0", "/CloseAppTime: expected a date-time text"},
  };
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

TEST(SaveText, WritesEveryFieldInOrderInTheCompactForm) {
  EXPECT_EQ(WriteSaveText(SampleRecord()), kSampleText);
}

TEST(SaveText, ReadsBackWhatItWrote) {
  PlayerData back = ReadSaveText(kSampleText, kNow);
  EXPECT_EQ(WriteSaveText(back), kSampleText);
  const SceneData& s = *back.SceneDatas.Find(1);
  EXPECT_EQ(s.Level, 3);
  ASSERT_TRUE(s.PlaceState.Find(0));
  EXPECT_EQ(Must(s.PlaceState.Find(0)).HamsterRunSaveState.Pos.y, -0.1f);
  EXPECT_FALSE(Must(s.PlaceState.Find(3)).HamsterID.has_value());
  EXPECT_EQ(back.CloseAppTime, SampleRecord().CloseAppTime);
  EXPECT_EQ(s.HamsterBuyStates.Find("Hamster1_2")->MoneyTimes, 5);
}

TEST(SaveText, MissingMembersKeepANewRecordsValuesAndUnknownOnesAreIgnored) {
  PlayerData d =
      ReadSaveText(R"({"Extra":[1,2],"SceneDatas":{"1":{"Level":4,"Later":true}}})", kNow);
  EXPECT_EQ(d.AppVersion, "");
  EXPECT_EQ(d.CloseAppTime, kNow);
  const SceneData& s = *d.SceneDatas.Find(1);
  EXPECT_EQ(s.Level, 4);
  EXPECT_EQ(s.Money, "2000");
  EXPECT_EQ(s.Exp, 0);
  EXPECT_TRUE(s.HamsterHave.empty());
  EXPECT_EQ(s.SpeedUpEndTime, kNow);
}

TEST(SaveText, TimesWithAnOffsetBecomeTheDevicesLocalTime) {
  struct Case {
    const char* text;
    DateTime instant;
  };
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
    auto t = ParseSaveTime(c.text, 60);
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(t->utcMicros, c.instant.utcMicros) << c.text;
    EXPECT_EQ(t->offsetMinutes, 60) << c.text;
  }
  for (const char* bad :
       {"", "2026-12-22", "2026-13-01T00:00:00+01:00", "2026-04-31T00:00:00", "2025-02-29T00:00:00",
        "2026-12-22T09:00:00.+01:00", "2026-12-22T09:00:00.12345678", "2026-12-22T09:00:00+1:00",
        "2026-12-22T09:00:00 trailing"})
    EXPECT_FALSE(ParseSaveTime(bad, 60)) << bad;

  // The first and last four-digit years, read in a time zone that moves them past the ends:
  // written back at the end of the range, so the record still reads.
  for (const char* far : {"0000-01-01T00:30:00+01:00", "9999-12-31T23:30:00-01:00"}) {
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
  p.HamsterRunSaveState.Pos = {1e20f, 3.0f};
  p.HamsterRunSaveState.Angle = {0.1f, -2.5e-7f, 359.99f};
  s.PlaceState.Set(0, p);
  d.SceneDatas.Set(1, s);
  const std::string text = WriteSaveText(d);
  EXPECT_NE(text.find(R"("Pos":{"x":1e+20,"y":3.0})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Angle":{"x":0.1,"y":-2.5e-07,"z":359.99})"), std::string::npos) << text;
  const PlayerData read = ReadSaveText(text, kNow);
  const PlaceSaveState* back = &Must(Must(read.SceneDatas.Find(1)).PlaceState.Find(0));
  EXPECT_EQ(back->HamsterRunSaveState.Angle.y, -2.5e-7f);
  EXPECT_EQ(back->HamsterRunSaveState.Pos.x, 1e20f);
}

TEST(SaveText, TextThatIsNoRecordIsRefusedSayingWhere) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  const Case cases[] = {
      {"", "empty"},
      {"{\"AppVersion\":", "save text"},
      {"[1,2]", "expected an object"},
      {R"({"SceneDatas":{"one":{}}})", "/SceneDatas/one: the key is not a whole number"},
      {R"({"SceneDatas":{"1":{"Money":"12a"}}})", "/SceneDatas/1/Money: '12a' is not an amount"},
      {R"({"SceneDatas":{"1":{"Money":"1,5"}}})", "/SceneDatas/1/Money: '1,5' is not an amount"},
      {R"({"SceneDatas":{"1":{"MoneyPer":"1,000"}}})",
       "/SceneDatas/1/MoneyPer: '1,000' is not an amount"},
      {R"({"CloseAppTime":"yesterday"})", "/CloseAppTime: 'yesterday' is not a date-time"},
      {R"({"SceneDatas":{"1":{"Level":1.5}}})", "/SceneDatas/1/Level: expected a whole number"},
      {R"({"SceneDatas":{"1":{"Exp":99999999999}}})", "/SceneDatas/1/Exp: number out of range"},
      {R"({"SceneDatas":{"1":{"PlaceState":{"0":{"IsRun":1}}}}})",
       "/SceneDatas/1/PlaceState/0/IsRun: expected true or false"},
      {R"({"SceneDatas":{"1":{"HamsterHave":"Hamster1_1"}}})", "HamsterHave: expected a list"},
      {R"({"SceneDatas":{"1":{"PlaceState":{"0":{"HamsterRunSaveState":{"Pos":{"x":1e300}}}}}}})",
       "/Pos/x: number out of range"},
      {R"({"SceneDatas":{"1":{"Money":"5"}},"x":1e400})", "save text /x: number out of range"},
  };
  for (const Case& c : cases) {
    try {
      ReadSaveText(c.text, kNow);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SaveTextError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// A clock beyond ±14:59 (a made-up zone such as TZ=ABC-15, a replay's offset) must not make the
// record unreadable: the game writes only offsets it reads, at the same instant.
TEST(SaveText, TimesFromAClockPastTheOffsetEdgeReadBack) {
  for (const int offset : {900, -900, 99999, -99999, 899, -899}) {
    SCOPED_TRACE(offset);
    PlayerData d = SampleRecord();
    d.CloseAppTime = DateTime{1'797'933'600'123'456, offset};
    const std::string text = WriteSaveText(d);
    const PlayerData back = ReadSaveText(text, DateTime{1'797'933'600'000'000, 60});
    EXPECT_EQ(back.CloseAppTime.utcMicros, d.CloseAppTime.utcMicros);
    const auto t = ParseSaveTime(FormatSaveTime(d.CloseAppTime), 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->utcMicros, d.CloseAppTime.utcMicros);
  }
}

TEST(SaveText, TheSystemClockKeepsItsOffsetWithinTheEdge) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  for (const char* zone : {"ABC-15", "ABC+15", "XYZ-14:30", "UTC0"}) {
    setenv("TZ", zone, 1);
    tzset();
    const int offset = engine::SystemClock().Now().offsetMinutes;
    EXPECT_LE(std::abs(offset), 14 * 60 + 59) << zone;
    EXPECT_TRUE(ParseSaveTime(FormatSaveTime(engine::SystemClock().Now()), 0)) << zone;
  }
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}
