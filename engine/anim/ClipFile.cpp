/*
 * Turns the JSON text of a clip file into an AnimatorController, refusing bad input with an
 * AssetError instead of repairing it. ParseAnimatorController checks the root and hands each state
 * to ReadState, which reads the frames, the tracks and the length through small readers that
 * validate before they convert. The result keeps rules the animator leans on: at least one state,
 * a default that exists, and track keys in time order. RegisterAnimationLoaders connects the
 * parser to the asset store.
 */
#include "engine/anim/ClipFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonReader.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Clip times are seconds of a short animation; anything longer is a typo.
constexpr double kMaxSeconds = 3600;
// Lists and states a clip file may hold.
constexpr std::size_t kMaxEntries = 4096;

// Names are matched exactly, case included; a name not listed here fails the load.
constexpr std::pair<const char*, Ease> kEases[] = {
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

using Reader = OrderedJsonReader;

float Seconds(const Reader& v) {
  if (!v.Value().is_number()) v.Fail("expected a number of seconds");
  const double s = v.Double();
  if (s < 0 || s > kMaxSeconds) v.Fail("expected seconds from 0 to 3600");
  return float(s);
}

// [x, y] or [x, y, z].
Vec3 Vector(const Reader& v) {
  bool ok = v.Value().is_array() && (v.Size() == 2 || v.Size() == 3);
  for (std::size_t i = 0; ok && i < v.Size(); ++i) ok = v.Value()[i].is_number();
  if (!ok) v.Fail("expected [x, y] or [x, y, z]");
  return {v.Element(0).Float(), v.Element(1).Float(), v.Size() == 3 ? v.Element(2).Float() : 0.f};
}

std::string NonEmptyString(const Reader& v) {
  // The type test must come first, as get_ref throws the JSON library's own error for another
  // type.
  if (!v.Value().is_string() || v.Value().get_ref<const std::string&>().empty())
    v.Fail("expected a non-empty string");
  return v.String();
}

// The fallback applies only to a missing field and is not checked itself, so it may be empty; a
// field that is present but empty fails.
std::string NonEmptyString(const Reader& r, std::string_view field, std::string fallback) {
  auto v = r.Find(field);
  return v ? NonEmptyString(*v) : fallback;
}

// An optional list, bounded: a clip file from outside should not be able to make the game
// allocate without bound.
std::optional<Reader> List(const Reader& r, std::string_view field) {
  auto v = r.Find(field);
  // A missing list and an empty one stay distinct: the callers take the first as nothing to read
  // and refuse the second.
  if (!v) return v;
  v->Array();
  if (v->Size() > kMaxEntries) v->Fail("too many entries");
  return v;
}

Ease ReadEase(const Reader& key) {
  std::string name = NonEmptyString(key, "ease", "Linear");
  for (auto& [n, e] : kEases)
    if (name == n) return e;
  key.FailAt("ease", "unknown ease '" + name + "'");
}

// A track's keys: [{"time": 0, "value": ..., "ease": "OutQuad"}, ...], times never decreasing.
template <class T, class ReadValue>
Track<T> ReadTrack(const Reader& state, std::string_view field, ReadValue readValue) {
  Track<T> track;
  const auto list = List(state, field);
  if (!list) return track;
  // A track without keys means the property is left alone, so an empty list would otherwise be
  // dropped without a word.
  if (list->Size() == 0) list->Fail("a track needs at least one key");
  list->ForEachElement([&](std::size_t, const Reader& key) {
    key.Object().Only({"time", "value", "ease"});
    TrackKey<T> k{Seconds(key.Member("time")), readValue(key), ReadEase(key)};
    // Equal times are allowed and make a jump: with linear keys at 0, 1, 1 and 2 s, Sample heads
    // for the second key until 1 s and gives the third key's value at 1 s.
    if (!track.keys.empty() && k.time < track.keys.back().time)
      key.FailAt("time", "keys must be in time order");
    track.keys.push_back(k);
  });
  return track;
}

// A number scales evenly; [x, y] leaves z at 1 (a flat sprite squashed to 0 would be a trap).
Vec3 ReadScale(const Reader& key) {
  const Reader v = key.Member("value");
  if (v.Value().is_number()) {
    float s = v.Float();
    return {s, s, s};
  }
  // Vector fills a missing z with 0, which is replaced below: [2, 0.5] becomes (2, 0.5, 1).
  Vec3 s = Vector(v);
  if (v.Size() == 2) s.z = 1;
  return s;
}

// Frames: names a frameRate apart, or [{"time": 0, "sprite": "Run0"}, ...].
std::vector<SpriteFrame> ReadFrames(const Reader& state, const std::string& atlas,
                                    float frameRate) {
  std::vector<SpriteFrame> frames;
  const auto list = List(state, "frames");
  if (!list) return frames;
  if (list->Size() == 0) list->Fail("expected at least one frame");
  list->ForEachElement([&](std::size_t i, const Reader& f) {
    SpriteFrame frame;
    if (f.Value().is_string()) {
      // The rate is 0 when the state gives none, and it is the divisor below: at 12 frames/s the
      // fourth name (i = 3) starts at 0.25 s.
      if (frameRate <= 0) state.FailAt("frameRate", "frames given by name alone need a frameRate");
      if (f.Value().get_ref<const std::string&>().empty()) f.Fail("the frame's name is empty");
      frame = {float(double(i) / frameRate), {atlas, f.String()}};
    } else {
      f.Object().Only({"time", "sprite"});
      frame = {Seconds(f.Member("time")), {atlas, NonEmptyString(f.Member("sprite"))}};
      if (!frames.empty() && frame.time < frames.back().time)
        f.FailAt("time", "frames must be in time order");
    }
    frames.push_back(std::move(frame));
  });
  return frames;
}

template <class T>
float LastKeyTime(const Track<T>& t) {
  // Keys are in time order, so the last is the latest; the 0 of an empty track never raises the
  // maximum in ReadState.
  return t.Empty() ? 0.f : t.keys.back().time;
}

AnimationClip ReadState(const Reader& state, std::string name, const std::string& fileAtlas) {
  state.Object().Only(
      {"loop", "length", "frameRate", "atlas", "frames", "position", "scale", "rotation", "alpha"});
  AnimationClip clip;
  clip.name = std::move(name);
  clip.loop = state.Get<bool>("loop", false);
  float frameRate = 0;
  if (auto rate = state.Find("frameRate")) {
    frameRate = rate->Float();
    if (frameRate <= 0 || frameRate > 1000) rate->Fail("expected 1 to 1000 frames/s");
  }
  clip.frames = ReadFrames(state, NonEmptyString(state, "atlas", fileAtlas), frameRate);
  auto vec = [](const Reader& k) { return Vector(k.Member("value")); };
  auto num = [](const Reader& k) { return k.Member("value").Float(); };
  clip.position = ReadTrack<Vec3>(state, "position", vec);
  clip.scale = ReadTrack<Vec3>(state, "scale", ReadScale);
  clip.rotation = ReadTrack<float>(state, "rotation", num);
  clip.alpha = ReadTrack<float>(state, "alpha", num);

  // Without a length the clip lasts to its last key, or to the end of its last frame.
  float end = std::max({LastKeyTime(clip.position), LastKeyTime(clip.scale),
                        LastKeyTime(clip.rotation), LastKeyTime(clip.alpha)});
  // Four names at 12 frames/s end at 0.25 + 1/12, about 0.333 s. Timed frames without a frameRate
  // add nothing after the last one's start.
  if (!clip.frames.empty())
    end = std::max(end, clip.frames.back().time + (frameRate > 0 ? 1.f / frameRate : 0.f));
  const auto length = state.Find("length");
  // A given length is taken as it stands, even when it cuts off later keys.
  clip.length = length ? Seconds(*length) : end;
  return clip;
}

Task<std::shared_ptr<const AnimatorController>> LoadController(AssetStore& store,
                                                               const std::string& address) {
  // Reads and parses in one go, with no co_await; a throw from either step ends in the task.
  co_return std::make_shared<const AnimatorController>(
      ParseAnimatorController(store.ReadFile(address), address));
}

}  // namespace

AnimatorController ParseAnimatorController(std::string_view text, const std::string& address) {
  const JsonSource source{address, &RaiseAs<AssetError>};
  const Json root = ParseJson<Json>(text, source);
  const Reader file(root, source);
  file.Object().Only({"default", "atlas", "states"});
  const Reader states = file.Member("states");
  // At least one state is required, since the default below falls back on the first.
  if (!states.Value().is_object() || states.Size() == 0)
    states.Fail("expected an object of states by name");
  if (states.Size() > kMaxEntries) states.Fail("too many states");

  AnimatorController c;
  c.address = address;
  const std::string atlas = NonEmptyString(file, "atlas", "");
  // ordered_json keeps the file's order, so the first state is the one written first.
  states.ForEachMember([&](const std::string& name, const Reader& state) {
    c.states.push_back(ReadState(state, name, atlas));
  });
  c.defaultState = NonEmptyString(file, "default", c.states.front().name);
  // The animator falls back on the default when a name is unknown, so it has to exist.
  if (!c.Find(c.defaultState)) file.FailAt("default", "no state named '" + c.defaultState + "'");
  return c;
}

void RegisterAnimationLoaders(AssetStore& store) {
  store.RegisterLoader<AnimatorController>(LoadController);
}

}  // namespace engine
