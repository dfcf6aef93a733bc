#include "game/state/SaveText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonReader.h"
#include "game/core/BigFloat.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// ---- writing ----

Json Float(float f) {
  if (!std::isfinite(f)) f = 0;  // JSON has no infinities; a runner is never placed there
  // The float's own shortest text, as a double: the writer then prints that text again.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::stod(std::string(buf, r.ptr));
}

Json Vector2(engine::Vec2 v) {
  Json j = Json::object();
  j["x"] = Float(v.x);
  j["y"] = Float(v.y);
  return j;
}

Json Vector3(engine::Vec3 v) {
  Json j = Json::object();
  j["x"] = Float(v.x);
  j["y"] = Float(v.y);
  j["z"] = Float(v.z);
  return j;
}

Json Place(const PlaceSaveState& p) {
  Json j = Json::object();
  j["HamsterID"] = p.HamsterID ? Json(*p.HamsterID) : Json(nullptr);
  j["BoxType"] = int(p.BoxType);
  j["IsRun"] = p.IsRun;
  Json run = Json::object();
  run["Pos"] = Vector2(p.HamsterRunSaveState.Pos);
  run["Angle"] = Vector3(p.HamsterRunSaveState.Angle);
  run["State"] = int(p.HamsterRunSaveState.State);
  j["HamsterRunSaveState"] = std::move(run);
  return j;
}

Json Scene(const SceneData& s) {
  Json j = Json::object();
  j["Money"] = s.Money;
  j["MoneyPer"] = s.MoneyPer;
  j["Level"] = s.Level;
  j["Exp"] = s.Exp;
  j["LeaveStageTime"] = FormatSaveTime(s.LeaveStageTime);
  j["SpeedUpEndTime"] = FormatSaveTime(s.SpeedUpEndTime);
  j["Profit5XEndTime"] = FormatSaveTime(s.Profit5XEndTime);
  j["HamsterHave"] = s.HamsterHave;
  j["MaxHamster"] = s.MaxHamster;
  Json places = Json::object();
  for (const auto& [id, place] : s.PlaceState) places[std::to_string(id)] = Place(place);
  j["PlaceState"] = std::move(places);
  Json buys = Json::object();
  for (const auto& [id, buy] : s.HamsterBuyStates) {
    Json b = Json::object();
    b["MoneyTimes"] = buy.MoneyTimes;
    b["HaveDiscount"] = buy.HaveDiscount;
    buys[id] = std::move(b);
  }
  j["HamsterBuyStates"] = std::move(buys);
  return j;
}

// ---- reading ----

const engine::JsonSource kSource{"save text", &engine::RaiseAs<SaveTextError>};

// One object of the text, read member by member with errors that say where.
class Members {
 public:
  Members(const Json& j, std::string path) : r_(j, kSource, std::move(path)) { r_.Object(); }
  // At the member, or at this object when member is empty.
  [[noreturn]] void Fail(std::string_view member, std::string_view problem) const {
    if (member.empty()) r_.Fail(problem);
    r_.FailAt(member, problem);
  }
  // A member holding a record, a list, a dictionary, a vector or a time. Null there says only
  // that nothing was stored, so it reads as a missing member and the new record's value stays;
  // a null number or flag is still refused, as nothing can tell what it held.
  const Json* Nested(const char* member) const {
    return r_.Raw(member, engine::JsonNull::IsAbsent);
  }
  void Int(const char* m, int& out) const { r_.Read(m, out); }
  template <class E>
  void Enum(const char* m, E& out) const {
    int n = int(out);
    Int(m, n);
    out = E(n);
  }
  void Bool(const char* m, bool& out) const { r_.Read(m, out); }
  void Float(const char* m, float& out) const { r_.Read(m, out); }
  // A string member; null reads as absent.
  void OptString(const char* m, std::optional<std::string>& out) const {
    if (auto v = r_.Find(m)) {
      if (v->IsNull())
        out.reset();
      else
        out = v->String();
    }
  }
  // A string member that the game never leaves absent: null reads as "".
  void String(const char* m, std::string& out) const {
    std::optional<std::string> s = out;
    OptString(m, s);
    out = s.value_or("");
  }
  void Time(const char* m, engine::DateTime& out, int localOffset) const {
    auto v = r_.Find(m, engine::JsonNull::IsAbsent);
    if (!v) return;
    if (!v->Value().is_string()) v->Fail("expected a date-time text");
    auto t = ParseSaveTime(v->String(), localOffset);
    if (!t) v->Fail("'" + v->String() + "' is not a date-time");
    out = *t;
  }
  // A boost's end time: one that cannot be read costs the boost, not the record (the progress
  // around it is sound). It becomes a moment before now, so no boost runs, and is logged. Null
  // is no such damage: it reads as a missing end, like any other time.
  void BoostEnd(const char* m, engine::DateTime& out, engine::DateTime now) const {
    auto v = r_.Find(m, engine::JsonNull::IsAbsent);
    if (!v) return;
    std::optional<engine::DateTime> t;
    if (v->Value().is_string()) t = ParseSaveTime(v->String(), now.offsetMinutes);
    if (t) {
      out = *t;
      return;
    }
    engine::Log::Warning(fmt::format("{} {} cannot be read as a date-time: no boost",
                                     r_.PointerTo(m), v->Value().dump()));
    out = now + engine::Micros(-1);
  }
  std::string Path(std::string_view member) const { return r_.PointerTo(member); }

 private:
  engine::OrderedJsonReader r_;
};

void ReadVector2(const Members& parent, const char* m, engine::Vec2& out) {
  if (const Json* v = parent.Nested(m)) {
    Members r(*v, parent.Path(m));
    r.Float("x", out.x);
    r.Float("y", out.y);
  }
}

void ReadVector3(const Members& parent, const char* m, engine::Vec3& out) {
  if (const Json* v = parent.Nested(m)) {
    Members r(*v, parent.Path(m));
    r.Float("x", out.x);
    r.Float("y", out.y);
    r.Float("z", out.z);
  }
}

int IntKey(const Members& at, const std::string& key) {
  int n = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (ec != std::errc() || end != key.data() + key.size())
    at.Fail(key, "the key is not a whole number");
  return n;
}

PlaceSaveState ReadPlace(const Json& j, const std::string& path) {
  PlaceSaveState p;
  Members r(j, path);
  r.OptString("HamsterID", p.HamsterID);
  r.Enum("BoxType", p.BoxType);
  r.Bool("IsRun", p.IsRun);
  if (const Json* run = r.Nested("HamsterRunSaveState")) {
    Members rr(*run, r.Path("HamsterRunSaveState"));
    ReadVector2(rr, "Pos", p.HamsterRunSaveState.Pos);
    ReadVector3(rr, "Angle", p.HamsterRunSaveState.Angle);
    rr.Enum("State", p.HamsterRunSaveState.State);
  }
  return p;
}

SceneData ReadScene(const Json& j, const std::string& path, engine::DateTime now) {
  SceneData s(now);
  Members r(j, path);
  r.String("Money", s.Money);
  r.String("MoneyPer", s.MoneyPer);
  // Amounts are checked here: a record whose money cannot be read is no record to play on, and
  // the other slot may still hold a good one.
  for (const auto& [member, value] : {std::pair{"Money", &s.Money}, {"MoneyPer", &s.MoneyPer}})
    if (!BigFloat::TryParse(*value)) r.Fail(member, "'" + *value + "' is not an amount");
  r.Int("Level", s.Level);
  r.Int("Exp", s.Exp);
  r.Time("LeaveStageTime", s.LeaveStageTime, now.offsetMinutes);
  r.BoostEnd("SpeedUpEndTime", s.SpeedUpEndTime, now);
  r.BoostEnd("Profit5XEndTime", s.Profit5XEndTime, now);
  if (const Json* have = r.Nested("HamsterHave")) {
    if (!have->is_array()) r.Fail("HamsterHave", "expected a list");
    for (const Json& id : *have) {
      if (!id.is_string() && !id.is_null()) r.Fail("HamsterHave", "expected a list of ids");
      s.HamsterHave.push_back(id.is_string() ? id.get<std::string>() : "");
    }
  }
  r.String("MaxHamster", s.MaxHamster);
  if (const Json* places = r.Nested("PlaceState")) {
    Members pr(*places, r.Path("PlaceState"));
    for (const auto& [key, value] : places->items())
      s.PlaceState.Set(IntKey(pr, key), ReadPlace(value, pr.Path(key)));
  }
  if (const Json* buys = r.Nested("HamsterBuyStates")) {
    Members br(*buys, r.Path("HamsterBuyStates"));
    for (const auto& [key, value] : buys->items()) {
      HamsterBuyState b;
      Members one(value, br.Path(key));
      one.Int("MoneyTimes", b.MoneyTimes);
      one.Bool("HaveDiscount", b.HaveDiscount);
      s.HamsterBuyStates.Set(key, b);
    }
  }
  return s;
}

int TwoDigits(std::string_view s, std::size_t at) {
  if (at + 2 > s.size() || !std::isdigit((unsigned char)s[at]) ||
      !std::isdigit((unsigned char)s[at + 1]))
    return -1;
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

}  // namespace

std::string FormatSaveTime(engine::DateTime t) {
  // The same instant at an offset the reader takes: a time from a clock beyond ±14:59 reads back.
  t.offsetMinutes = engine::ClampOffsetMinutes(t.offsetMinutes);
  // Far-off times (from an edited save, or a long time added to one) are held to the four-digit
  // years the reader takes, so that a record always reads back.
  t = std::clamp(t, engine::DateTime::FromLocal(0, 1, 1, 0, 0, 0, t.offsetMinutes),
                 engine::DateTime::FromLocal(9999, 12, 31, 23, 59, 59, t.offsetMinutes, 999'999));
  const auto f = t.Local();
  std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", f.year, f.month, f.day,
                                f.hour, f.minute, f.second);
  if (f.microsecond != 0) {
    std::string frac = fmt::format("{:06}0", f.microsecond);  // units of 100 ns
    while (frac.back() == '0') frac.pop_back();
    out += "." + frac;
  }
  const int off = t.offsetMinutes;
  out += fmt::format("{}{:02}:{:02}", off < 0 ? '-' : '+', std::abs(off) / 60, std::abs(off) % 60);
  return out;
}

std::optional<engine::DateTime> ParseSaveTime(std::string_view s, int localOffsetMinutes) {
  // yyyy-MM-ddTHH:mm:ss
  if (s.size() < 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') ||
      s[13] != ':' || s[16] != ':')
    return std::nullopt;
  int year = 0;
  for (int i = 0; i < 4; ++i) {
    if (!std::isdigit((unsigned char)s[i])) return std::nullopt;
    year = year * 10 + (s[i] - '0');
  }
  const int month = TwoDigits(s, 5), day = TwoDigits(s, 8), hour = TwoDigits(s, 11),
            minute = TwoDigits(s, 14), second = TwoDigits(s, 17);
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  std::size_t at = 19;
  int micros = 0;
  if (at < s.size() && s[at] == '.') {
    ++at;
    int digits = 0;
    while (at < s.size() && std::isdigit((unsigned char)s[at])) {
      if (digits < 6) micros = micros * 10 + (s[at] - '0');  // the 7th digit is below 1 µs
      ++digits;
      ++at;
    }
    if (digits == 0 || digits > 7) return std::nullopt;
    for (int d = std::min(digits, 6); d < 6; ++d) micros *= 10;
  }
  std::optional<int> offset;
  if (at < s.size() && s[at] == 'Z') {
    offset = 0;
    ++at;
  } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
    const int h = TwoDigits(s, at + 1), m = TwoDigits(s, at + 4);
    if (h < 0 || h > 14 || m < 0 || m > 59 || at + 3 >= s.size() || s[at + 3] != ':')
      return std::nullopt;
    offset = (s[at] == '-' ? -1 : 1) * (h * 60 + m);
    at += 6;
  }
  if (at != s.size()) return std::nullopt;
  // A calendar day that does not exist (31 April) is refused rather than rolled over.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
  engine::DateTime t = engine::DateTime::FromLocal(year, month, day, hour, minute, second,
                                                   offset.value_or(localOffsetMinutes), micros);
  t.offsetMinutes = localOffsetMinutes;  // the same instant, on the device's clock
  return t;
}

std::string WriteSaveText(const PlayerData& data) {
  Json j = Json::object();
  j["AppVersion"] = data.AppVersion;
  j["CloseAppTime"] = FormatSaveTime(data.CloseAppTime);
  j["TutorialStep"] = int(data.TutorialStep);
  j["FeatureTip"] = int(data.FeatureTip);
  j["FeatureDeco"] = int(data.FeatureDeco);
  Json scenes = Json::object();
  for (const auto& [stage, scene] : data.SceneDatas) scenes[std::to_string(stage)] = Scene(scene);
  j["SceneDatas"] = std::move(scenes);
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

PlayerData ReadSaveText(std::string_view text, engine::DateTime now) {
  if (text.empty()) throw SaveTextError("save text is empty");
  const Json j = engine::ParseJson<Json>(text, kSource);
  PlayerData data(now);
  Members r(j, "");
  r.String("AppVersion", data.AppVersion);
  r.Time("CloseAppTime", data.CloseAppTime, now.offsetMinutes);
  r.Enum("TutorialStep", data.TutorialStep);
  r.Enum("FeatureTip", data.FeatureTip);
  r.Enum("FeatureDeco", data.FeatureDeco);
  if (const Json* scenes = r.Nested("SceneDatas")) {
    Members sr(*scenes, "/SceneDatas");
    for (const auto& [key, value] : scenes->items())
      data.SceneDatas.Set(IntKey(sr, key), ReadScene(value, sr.Path(key), now));
  }
  return data;
}

}  // namespace game
