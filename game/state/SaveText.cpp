#include "game/state/SaveText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"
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
  // Widening the float directly would print its rounding error: 0.1f as a double is
  // 0.10000000149011612. Its shortest text is "0.1", and the double read from that prints as 0.1
  // again.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  // std::to_chars writes no terminator, so r.ptr marks where the text ends.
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

// Members of a later version (or an edit) after the known ones, as they were read.
void AddUnknown(Json& j, const UnknownMembers& unknown) {
  for (const auto& [key, text] : unknown) {
    if (j.contains(key)) continue;  // never in place of a member the game knows
    Json v = Json::parse(text, nullptr, false);
    if (!v.is_discarded()) j[key] = std::move(v);
  }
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
  AddUnknown(run, p.HamsterRunSaveState.Unknown);
  j["HamsterRunSaveState"] = std::move(run);
  AddUnknown(j, p.Unknown);
  return j;
}

Json Scene(const SceneData& s) {
  Json j = Json::object();
  j["Money"] = s.Money.ToString();
  j["MoneyPer"] = s.MoneyPer.ToString();
  j["Level"] = s.Level;
  j["Exp"] = s.Exp;
  j["LeaveStageTime"] = FormatSaveTime(s.LeaveStageTime);
  j["SpeedUpEndTime"] = FormatSaveTime(s.SpeedUpEndTime);
  j["Profit5XEndTime"] = FormatSaveTime(s.Profit5XEndTime);
  j["HamsterHave"] = s.HamsterHave;
  j["MaxHamster"] = s.MaxHamster;
  Json places = Json::object();
  for (const auto& [id, place] : s.PlaceState) places[std::to_string(id)] = Place(place);
  AddUnknown(places, s.UnknownPlaces);
  j["PlaceState"] = std::move(places);
  Json buys = Json::object();
  for (const auto& [id, buy] : s.HamsterBuyStates) {
    Json b = Json::object();
    b["MoneyTimes"] = buy.MoneyTimes;
    b["HaveDiscount"] = buy.HaveDiscount;
    AddUnknown(b, buy.Unknown);
    buys[id] = std::move(b);
  }
  j["HamsterBuyStates"] = std::move(buys);
  AddUnknown(j, s.Unknown);
  return j;
}

// ---- reading ----

const engine::JsonSource kSource{"save text", &engine::RaiseAs<SaveTextError>};

constexpr auto kNewValue = "a new record's value is used";
constexpr auto kDropped = "dropped: a new record's value is used";

// One reading of a text: what was put right on the way.
struct Reading {
  int putRight = 0;

  // One log line per value that could not be used.
  void PutRight(std::string_view message, std::string_view outcome) {
    engine::Log::Warning(fmt::format("{}; {}", message, outcome));
    ++putRight;
  }
};

// A value of the text for a log line: a string by its head, anything else by its JSON's head.
std::string Shown(const Json& v) {
  if (v.is_string()) return engine::Quoted(v.get_ref<const std::string&>());
  return engine::TextHead(v.dump(-1, ' ', false, Json::error_handler_t::replace),
                          engine::kQuotedHead);
}

// One object of the text, read member by member. A member that cannot be used keeps the new
// record's value, with a warning that names it; only what leaves the record meaningless (its
// stages, its money) is refused, with an error that says where.
class Members {
 public:
  Members(const Json& j, std::string path, Reading& reading)
      : r_(j, kSource, std::move(path)), reading_(reading) {
    r_.Object();
  }
  const Json& Value() const { return r_.Value(); }
  Reading& Context() const { return reading_; }

  // The pointer of a member. A key longer than any the game writes is junk that is about to be
  // dropped: only its head goes into messages.
  std::string Path(std::string_view member) const {
    if (member.size() <= kMaxSavedIdBytes) return r_.PointerTo(member);
    return r_.PointerTo(engine::TextHead(member, engine::kQuotedHead));
  }
  [[noreturn]] void Refuse(std::string_view member, std::string_view problem) const {
    throw SaveTextError(engine::JsonMessage(kSource.name, Path(member), problem));
  }
  void PutRight(std::string_view member, std::string_view problem,
                std::string_view outcome = kNewValue) const {
    reading_.PutRight(engine::JsonMessage(kSource.name, Path(member), problem), outcome);
  }

  // A member holding a record (or a list): null there says only that nothing was stored, so it
  // reads as a missing member, and so does anything else that is no record, with a warning.
  const Json* Nested(const char* member, bool list = false) const {
    const Json* v = r_.Raw(member, engine::JsonNull::IsAbsent);
    if (v && (list ? !v->is_array() : !v->is_object())) {
      PutRight(member, list ? "expected a list" : "expected an object");
      return nullptr;
    }
    return v;
  }

  // A typed member into `out`: true when it was there and could be used.
  template <class T>
  bool Read(const char* member, T& out) const {
    const auto v = r_.Find(member);
    if (!v) return false;
    try {
      out = v->template As<T>();
      return true;
    } catch (const SaveTextError& e) {
      reading_.PutRight(e.what(), kNewValue);
      return false;
    }
  }
  // A whole number of at least `least`.
  void Int(const char* member, int& out, int least = std::numeric_limits<int>::min()) const {
    int n = 0;
    if (!Read(member, n)) return;
    if (n < least)
      PutRight(member, fmt::format("{} is below {}", n, least));
    else
      out = n;
  }
  // An enumeration stored as its integer; with `last`, one of 0 to last. Bit sets take any
  // integer: bits this version does not know are a later version's, kept as they are.
  template <class E>
  void Enum(const char* member, E& out, std::optional<int> last = std::nullopt) const {
    int n = 0;
    if (!Read(member, n)) return;
    if (last && (n < 0 || n > *last))
      PutRight(member, fmt::format("{} is not one of 0 to {}", n, *last));
    else
      out = E(n);
  }
  void Bool(const char* member, bool& out) const { Read(member, out); }

  // A string member; null reads as absent. One longer than `most` is dropped.
  void OptString(const char* member, std::optional<std::string>& out,
                 std::size_t most = kMaxSavedIdBytes) const {
    const Json* v = r_.Raw(member);
    if (!v) return;
    if (v->is_null()) {
      out.reset();
    } else if (!v->is_string()) {
      PutRight(member, "expected a string");
    } else if (const auto& s = v->get_ref<const std::string&>(); s.size() > most) {
      PutRight(member, TooLong(s.size()), kDropped);
    } else {
      out = s;
    }
  }
  // A string member that the game never leaves absent: null reads as "".
  void String(const char* member, std::string& out) const {
    std::optional<std::string> s = out;
    OptString(member, s);
    out = s.value_or("");
  }
  // An amount: money that is no number leaves the record meaningless, so it is refused, and
  // the other slot may still hold a good one. Null reads as "" and is refused with it.
  void Amount(const char* member, BigFloat& out) const {
    const Json* v = r_.Raw(member);
    if (!v) return;
    if (!v->is_null() && !v->is_string()) Refuse(member, "expected a string");
    const std::string s = v->is_null() ? "" : v->get<std::string>();
    std::optional<BigFloat> amount = BigFloat::TryParse(s);
    if (!amount) Refuse(member, engine::Quoted(s, '\'') + " is not an amount");
    out = std::move(*amount);
  }
  void Time(const char* member, engine::DateTime& out, int localOffset) const {
    const Json* v = r_.Raw(member, engine::JsonNull::IsAbsent);
    if (!v) return;
    std::optional<engine::DateTime> t;
    if (!v->is_string())
      PutRight(member, "expected a date-time text");
    else if (t = ParseSaveTime(v->get_ref<const std::string&>(), localOffset); !t)
      PutRight(member, Shown(*v) + " is not a date-time");
    else
      out = *t;
  }
  // A boost's end time: one that cannot be read costs the boost (it becomes a moment before
  // now, so no boost runs). Null is no such damage: it reads as a missing end, like any time.
  void BoostEnd(const char* member, engine::DateTime& out, engine::DateTime now) const {
    const Json* v = r_.Raw(member, engine::JsonNull::IsAbsent);
    if (!v) return;
    std::optional<engine::DateTime> t;
    if (v->is_string()) t = ParseSaveTime(v->get_ref<const std::string&>(), now.offsetMinutes);
    if (t) {
      out = *t;
      return;
    }
    PutRight(member, Shown(*v) + " cannot be read as a date-time", "no boost");
    out = now + engine::Micros(-1);
  }

  // A member outside `known`, kept as its text; one longer than anything a record holds is
  // dropped. False when it was dropped.
  bool Keep(const std::string& key, const Json& value, UnknownMembers& out) const {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kMaxUnknownMemberBytes || key.size() > kMaxUnknownMemberBytes) {
      PutRight(key, TooLong(std::max(text.size(), key.size())), "dropped");
      return false;
    }
    out.Set(key, std::move(text));
    return true;
  }
  // Every member outside `known`, kept.
  void KeepUnknown(std::initializer_list<std::string_view> known, UnknownMembers& out) const {
    for (const auto& [key, value] : Value().items())
      if (std::find(known.begin(), known.end(), key) == known.end()) Keep(key, value, out);
  }

  static std::string TooLong(std::size_t bytes) {
    return fmt::format("{} bytes, longer than the game ever writes there", bytes);
  }

 private:
  engine::OrderedJsonReader r_;
  Reading& reading_;
};

// A vector is one value: a coordinate that cannot be used makes the whole vector a new record's,
// so that half of a runner's position is never taken for a place on the track (the track sends
// a runner at the new record's position, the loop's middle, in again).
template <class V>
void ReadVector(const Members& parent, const char* member, V& out,
                std::initializer_list<std::pair<const char*, float V::*>> axes) {
  const Json* v = parent.Nested(member);
  if (!v) return;
  const Members r(*v, parent.Path(member), parent.Context());
  V read = out;
  for (const auto& axis : axes) {
    const char* name = axis.first;
    const auto f = v->find(name);
    if (f == v->end()) continue;
    std::string problem;
    if (!f->is_number())
      problem = "expected a number";
    else if (const double d = f->get<double>();
             std::fabs(d) > double(std::numeric_limits<float>::max()))
      problem = "number out of range";
    else
      read.*axis.second = float(d);
    if (!problem.empty()) {
      r.PutRight(name, problem, "the vector reads as a new record's");
      out = V{};
      return;
    }
  }
  out = read;
}

// A dictionary key that is a whole number, as the game writes them.
std::optional<int> IntKey(const std::string& key) {
  int n = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return n;
}

constexpr int kLastRunState = int(eRunState::Ready);

PlaceSaveState ReadPlace(const Members& places, const std::string& key, const Json& j) {
  PlaceSaveState p;
  if (!j.is_object()) {
    places.PutRight(key, "expected an object");
    return p;
  }
  const Members r(j, places.Path(key), places.Context());
  r.OptString("HamsterID", p.HamsterID);
  // A box type this version does not know is the board's to name and keep.
  r.Enum("BoxType", p.BoxType);
  r.Bool("IsRun", p.IsRun);
  if (const Json* run = r.Nested("HamsterRunSaveState")) {
    HamsterRunSaveState& s = p.HamsterRunSaveState;
    const Members rr(*run, r.Path("HamsterRunSaveState"), r.Context());
    ReadVector(rr, "Pos", s.Pos, {{"x", &engine::Vec2::x}, {"y", &engine::Vec2::y}});
    ReadVector(rr, "Angle", s.Angle,
               {{"x", &engine::Vec3::x}, {"y", &engine::Vec3::y}, {"z", &engine::Vec3::z}});
    // A section that is none sends the runner in again from the start of the lap.
    rr.Enum("State", s.State, kLastRunState);
    rr.KeepUnknown({"Pos", "Angle", "State"}, s.Unknown);
  }
  r.KeepUnknown({"HamsterID", "BoxType", "IsRun", "HamsterRunSaveState"}, p.Unknown);
  return p;
}

SceneData ReadScene(const Members& stages, const std::string& stage, const Json& j,
                    engine::DateTime now) {
  SceneData s(now);
  // A stage that is no record leaves nothing of its progress to play on.
  if (!j.is_object()) stages.Refuse(stage, "expected an object");
  const Members r(j, stages.Path(stage), stages.Context());
  r.Amount("Money", s.Money);
  r.Amount("MoneyPer", s.MoneyPer);
  r.Int("Level", s.Level, 1);
  r.Int("Exp", s.Exp, 0);
  r.Time("LeaveStageTime", s.LeaveStageTime, now.offsetMinutes);
  r.BoostEnd("SpeedUpEndTime", s.SpeedUpEndTime, now);
  r.BoostEnd("Profit5XEndTime", s.Profit5XEndTime, now);
  if (const Json* have = r.Nested("HamsterHave", true)) {
    const std::string list = r.Path("HamsterHave");
    for (std::size_t i = 0; i < have->size(); ++i) {
      const Json& id = (*have)[i];
      const auto drop = [&](const std::string& problem) {
        r.Context().PutRight(
            engine::JsonMessage(kSource.name, engine::JsonPointerAppend(list, i), problem),
            "dropped");
      };
      if (id.is_null())
        s.HamsterHave.emplace_back();
      else if (!id.is_string())
        drop("expected a kind id");
      else if (const auto& text = id.get_ref<const std::string&>(); text.size() > kMaxSavedIdBytes)
        drop(Members::TooLong(text.size()));
      else
        s.HamsterHave.push_back(text);
    }
  }
  r.String("MaxHamster", s.MaxHamster);
  if (const Json* places = r.Nested("PlaceState")) {
    const Members pr(*places, r.Path("PlaceState"), r.Context());
    for (const auto& [key, value] : places->items()) {
      if (const auto id = IntKey(key)) {
        s.PlaceState.Set(*id, ReadPlace(pr, key, value));
      } else if (pr.Keep(key, value, s.UnknownPlaces)) {
        // No board has such a place; kept for the version that wrote it.
        pr.PutRight(key, "the key is not a place number", "the entry is kept as it is, unused");
      }
    }
  }
  if (const Json* buys = r.Nested("HamsterBuyStates")) {
    const Members br(*buys, r.Path("HamsterBuyStates"), r.Context());
    for (const auto& [key, value] : buys->items()) {
      if (key.size() > kMaxSavedIdBytes) {
        br.PutRight(key, Members::TooLong(key.size()), "the entry is dropped");
        continue;
      }
      HamsterBuyState b;
      if (!value.is_object()) {
        br.PutRight(key, "expected an object");
      } else {
        const Members one(value, br.Path(key), r.Context());
        one.Int("MoneyTimes", b.MoneyTimes, 0);
        one.Bool("HaveDiscount", b.HaveDiscount);
        one.KeepUnknown({"MoneyTimes", "HaveDiscount"}, b.Unknown);
      }
      s.HamsterBuyStates.Set(key, std::move(b));
    }
  }
  r.KeepUnknown({"Money", "MoneyPer", "Level", "Exp", "LeaveStageTime", "SpeedUpEndTime",
                 "Profit5XEndTime", "HamsterHave", "MaxHamster", "PlaceState", "HamsterBuyStates"},
                s.Unknown);
  return s;
}

int TwoDigits(std::string_view s, std::size_t at) {
  // The length is tested before either character is touched, so callers may pass a position past
  // the end. The result -1 lies below every range they accept. The casts matter because
  // std::isdigit is undefined for negative char values.
  if (at + 2 > s.size() || !std::isdigit((unsigned char)s[at]) ||
      !std::isdigit((unsigned char)s[at + 1]))
    return -1;
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

}  // namespace

// The offset is limited first because both ends of the year range are built as local times at that
// offset.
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
    // The appended 0 makes seven digits: 250000 µs becomes "2500000" and is trimmed to ".25". The
    // trimming loop stops because the fraction is not zero here.
    std::string frac = fmt::format("{:06}0", f.microsecond);  // units of 100 ns
    while (frac.back() == '0') frac.pop_back();
    out += "." + frac;
  }
  const int off = t.offsetMinutes;
  // The sign is written separately since whole hours can lose it: -30 minutes divided by 60 is 0,
  // yet must print as "-00:30".
  out += fmt::format("{}{:02}:{:02}", off < 0 ? '-' : '+', std::abs(off) / 60, std::abs(off) % 60);
  return out;
}

// Works from left to right: a fixed head of 19 characters, then an optional fraction, then an
// optional offset, after which nothing may remain.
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
  // This also catches the -1 of TwoDigits, and keeps the month within the day table used further
  // down.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  std::size_t at = 19;
  int micros = 0;
  if (at < s.size() && s[at] == '.') {
    ++at;
    int digits = 0;
    while (at < s.size() && std::isdigit((unsigned char)s[at])) {
      // Digits are still counted after the sixth, so ".1234567" gives 123456 µs and an eighth
      // digit is refused below.
      if (digits < 6) micros = micros * 10 + (s[at] - '0');  // the 7th digit is below 1 µs
      ++digits;
      ++at;
    }
    if (digits == 0 || digits > 7) return std::nullopt;
    // Scales short fractions up to microseconds: ".5" is read as 5 and multiplied by ten five
    // times, giving 500000.
    for (int d = std::min(digits, 6); d < 6; ++d) micros *= 10;
  }
  std::optional<int> offset;
  if (at < s.size() && s[at] == 'Z') {
    offset = 0;
    ++at;
  } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
    // TwoDigits checks its own bounds, so both calls may run before the length and the colon are
    // tested. The largest offset taken is 14:59 either way.
    const int h = TwoDigits(s, at + 1), m = TwoDigits(s, at + 4);
    if (h < 0 || h > 14 || m < 0 || m > 59 || at + 3 >= s.size() || s[at + 3] != ':')
      return std::nullopt;
    // The sign covers hours and minutes together: "-05:30" is -330.
    offset = (s[at] == '-' ? -1 : 1) * (h * 60 + m);
    at += 6;
  }
  if (at != s.size()) return std::nullopt;
  // A calendar day that does not exist (31 April) is refused rather than rolled over.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The table allows 29 days in February, so the second test is what refuses 29 February in a
  // common year such as 1900.
  if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
  // Built with the text's own offset, then shown at the local one: 12:00+01:00 on a device at
  // +02:00 becomes 13:00.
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
  AddUnknown(j, data.Unknown);
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

PlayerData ReadSaveText(std::string_view text, engine::DateTime now, int* putRight) {
  if (text.empty()) throw SaveTextError("save text is empty");
  const Json j = engine::ParseJson<Json>(text, kSource);
  PlayerData data(now);
  Reading reading;
  const Members r(j, "", reading);
  r.String("AppVersion", data.AppVersion);
  r.Time("CloseAppTime", data.CloseAppTime, now.offsetMinutes);
  // Steps still to come are added to the enumeration; a negative one is never one.
  int step = 0;
  r.Int("TutorialStep", step, 0);
  data.TutorialStep = eTutorialStep(step);
  r.Enum("FeatureTip", data.FeatureTip);
  r.Enum("FeatureDeco", data.FeatureDeco);
  if (const auto scenes = j.find("SceneDatas"); scenes != j.end() && !scenes->is_null()) {
    // Stages that are no dictionary leave no progress at all.
    if (!scenes->is_object()) r.Refuse("SceneDatas", "expected an object");
    const Members sr(*scenes, "/SceneDatas", reading);
    for (const auto& [key, value] : scenes->items()) {
      const auto stage = IntKey(key);
      if (!stage) sr.Refuse(key, "the key is not a whole number");
      data.SceneDatas.Set(*stage, ReadScene(sr, key, value, now));
    }
  }
  r.KeepUnknown(
      {"AppVersion", "CloseAppTime", "TutorialStep", "FeatureTip", "FeatureDeco", "SceneDatas"},
      data.Unknown);
  if (putRight) *putRight = reading.putRight;
  return data;
}

}  // namespace game
