#include "engine/anim/ClipFile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/AssetStore.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Clip times are seconds of a short animation; anything longer is a typo.
constexpr double kMaxSeconds = 3600;
// A clip file from outside should not be able to make the game allocate without bound.
constexpr std::size_t kMaxEntries = 4096;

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

// Reads one JSON object of the file, naming the file, the place and the field in every error.
class Reader {
 public:
  Reader(const std::string& file, const Json& j, std::string path)
      : file_(file), j_(j), path_(std::move(path)) {
    if (!j_.is_object()) Fail("", "expected an object");
  }

  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
    std::string where = file_;
    if (!path_.empty()) where += " " + path_;
    if (!field.empty()) where += " field '" + std::string(field) + "'";
    throw AssetError(where + ": " + std::string(problem));
  }
  // Refuses fields outside the given set, so typos do not pass silently.
  void Only(std::initializer_list<std::string_view> known) const {
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (std::find(known.begin(), known.end(), it.key()) == known.end())
        Fail(it.key(), "unknown field");
  }
  const Json* Get(std::string_view field) const {
    auto it = j_.find(field);
    return it == j_.end() ? nullptr : &*it;
  }
  std::string Path(std::string_view field) const { return path_ + "/" + std::string(field); }
  const std::string& File() const { return file_; }

  float Seconds(std::string_view field, float fallback) const {
    const Json* v = Get(field);
    if (!v) return fallback;
    if (!v->is_number()) Fail(field, "expected a number of seconds");
    double s = v->get<double>();
    if (s < 0 || s > kMaxSeconds) Fail(field, "expected seconds from 0 to 3600");
    return float(s);
  }
  float Number(std::string_view field) const {
    const Json* v = Get(field);
    if (!v) Fail(field, "missing");
    if (!v->is_number()) Fail(field, "expected a number");
    double d = v->get<double>();
    if (!std::isfinite(float(d))) Fail(field, "number out of range");
    return float(d);
  }
  Vec3 Vector(std::string_view field) const {
    const Json* v = Get(field);
    if (!v) Fail(field, "missing");
    bool ok = v->is_array() && (v->size() == 2 || v->size() == 3);
    for (std::size_t i = 0; ok && i < v->size(); ++i) ok = (*v)[i].is_number();
    if (!ok) Fail(field, "expected [x, y] or [x, y, z]");
    return {(*v)[0].get<float>(), (*v)[1].get<float>(),
            v->size() == 3 ? (*v)[2].get<float>() : 0.f};
  }
  bool Bool(std::string_view field, bool fallback) const {
    const Json* v = Get(field);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(field, "expected true or false");
    return v->get<bool>();
  }
  std::string String(std::string_view field, std::string fallback) const {
    const Json* v = Get(field);
    if (!v) return fallback;
    if (!v->is_string() || v->get_ref<const std::string&>().empty())
      Fail(field, "expected a non-empty string");
    return v->get<std::string>();
  }
  const Json* List(std::string_view field) const {
    const Json* v = Get(field);
    if (!v) return nullptr;
    if (!v->is_array()) Fail(field, "expected a list");
    if (v->size() > kMaxEntries) Fail(field, "too many entries");
    return v;
  }

 private:
  const std::string& file_;
  const Json& j_;
  std::string path_;
};

Ease ReadEase(const Reader& r) {
  std::string name = r.String("ease", "Linear");
  for (auto& [n, e] : kEases)
    if (name == n) return e;
  r.Fail("ease", "unknown ease '" + name + "'");
}

// A track's keys: [{"time": 0, "value": ..., "ease": "OutQuad"}, ...], times never decreasing.
template <class T, class ReadValue>
Track<T> ReadTrack(const Reader& state, std::string_view field, ReadValue readValue) {
  Track<T> track;
  const Json* list = state.List(field);
  if (!list) return track;
  if (list->empty()) state.Fail(field, "a track needs at least one key");
  for (std::size_t i = 0; i < list->size(); ++i) {
    Reader key(state.File(), (*list)[i], state.Path(field) + "/" + std::to_string(i));
    key.Only({"time", "value", "ease"});
    if (!key.Get("time")) key.Fail("time", "missing");
    TrackKey<T> k{key.Seconds("time", 0), readValue(key), ReadEase(key)};
    if (!track.keys.empty() && k.time < track.keys.back().time)
      key.Fail("time", "keys must be in time order");
    track.keys.push_back(k);
  }
  return track;
}

// A number scales evenly; [x, y] leaves z at 1 (a flat sprite squashed to 0 would be a trap).
Vec3 ReadScale(const Reader& key) {
  const Json* v = key.Get("value");
  if (v && v->is_number()) {
    float s = key.Number("value");
    return {s, s, s};
  }
  Vec3 s = key.Vector("value");
  if (v->size() == 2) s.z = 1;
  return s;
}

// Frames: names a frameRate apart, or [{"time": 0, "sprite": "Run0"}, ...].
std::vector<SpriteFrame> ReadFrames(const Reader& state, const std::string& atlas,
                                    float frameRate) {
  std::vector<SpriteFrame> frames;
  const Json* list = state.List("frames");
  if (!list) return frames;
  if (list->empty()) state.Fail("frames", "expected at least one frame");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& f = (*list)[i];
    SpriteFrame frame;
    if (f.is_string()) {
      if (frameRate <= 0) state.Fail("frameRate", "frames given by name alone need a frameRate");
      if (f.get_ref<const std::string&>().empty())
        state.Fail("frames", "frame " + std::to_string(i) + " has an empty name");
      frame = {float(double(i) / frameRate), {atlas, f.get<std::string>()}};
    } else {
      Reader r(state.File(), f, state.Path("frames") + "/" + std::to_string(i));
      r.Only({"time", "sprite"});
      if (!r.Get("time")) r.Fail("time", "missing");
      if (!r.Get("sprite")) r.Fail("sprite", "missing");
      frame = {r.Seconds("time", 0), {atlas, r.String("sprite", "")}};
      if (!frames.empty() && frame.time < frames.back().time)
        r.Fail("time", "frames must be in time order");
    }
    frames.push_back(std::move(frame));
  }
  return frames;
}

template <class T>
float LastKeyTime(const Track<T>& t) {
  return t.Empty() ? 0.f : t.keys.back().time;
}

AnimationClip ReadState(const Reader& state, std::string name, const std::string& fileAtlas) {
  state.Only(
      {"loop", "length", "frameRate", "atlas", "frames", "position", "scale", "rotation", "alpha"});
  AnimationClip clip;
  clip.name = std::move(name);
  clip.loop = state.Bool("loop", false);
  float frameRate = 0;
  if (state.Get("frameRate")) {
    frameRate = state.Number("frameRate");
    if (frameRate <= 0 || frameRate > 1000) state.Fail("frameRate", "expected 1 to 1000 frames/s");
  }
  clip.frames = ReadFrames(state, state.String("atlas", fileAtlas), frameRate);
  auto vec = [](const Reader& k) { return k.Vector("value"); };
  auto num = [](const Reader& k) { return k.Number("value"); };
  clip.position = ReadTrack<Vec3>(state, "position", vec);
  clip.scale = ReadTrack<Vec3>(state, "scale", ReadScale);
  clip.rotation = ReadTrack<float>(state, "rotation", num);
  clip.alpha = ReadTrack<float>(state, "alpha", num);

  // Without a length the clip lasts to its last key, or to the end of its last frame.
  float end = std::max({LastKeyTime(clip.position), LastKeyTime(clip.scale),
                        LastKeyTime(clip.rotation), LastKeyTime(clip.alpha)});
  if (!clip.frames.empty())
    end = std::max(end, clip.frames.back().time + (frameRate > 0 ? 1.f / frameRate : 0.f));
  clip.length = state.Get("length") ? state.Seconds("length", 0) : end;
  return clip;
}

Task<std::shared_ptr<const AnimatorController>> LoadController(AssetStore& store,
                                                               const std::string& address) {
  co_return std::make_shared<const AnimatorController>(
      ParseAnimatorController(store.ReadFile(address), address));
}

}  // namespace

AnimatorController ParseAnimatorController(std::string_view text, const std::string& address) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw AssetError(address + ": not valid JSON: " + e.what());
  }
  Reader file(address, root, "");
  file.Only({"default", "atlas", "states"});
  const Json* states = file.Get("states");
  if (!states) file.Fail("states", "missing");
  if (!states->is_object() || states->empty())
    file.Fail("states", "expected an object of states by name");
  if (states->size() > kMaxEntries) file.Fail("states", "too many states");

  AnimatorController c;
  c.address = address;
  const std::string atlas = file.String("atlas", "");
  for (auto it = states->begin(); it != states->end(); ++it)
    c.states.push_back(ReadState(Reader(address, *it, "/states/" + it.key()), it.key(), atlas));
  c.defaultState = file.String("default", c.states.front().name);
  if (!c.Find(c.defaultState)) file.Fail("default", "no state named '" + c.defaultState + "'");
  return c;
}

void RegisterAnimationLoaders(AssetStore& store) {
  store.RegisterLoader<AnimatorController>(LoadController);
}

}  // namespace engine
