/*
 * Turns the JSON asset of the shared popup curves into typed curves. Load awaits the data from
 * ResourceStation and hands it to Read, which checks the fields and builds each curve through
 * ReadCurve, so a malformed asset raises an error instead of giving a half-filled result.
 */
#include "game/ui/AnimationCurveSO.h"

#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/json/JsonReader.h"
#include "game/assets/ResourceStation.h"

namespace game {
namespace {

engine::AnimationCurve ReadCurve(const engine::OrderedJsonReader& list) {
  list.Array();
  if (list.Size() == 0) list.Fail("a curve needs at least one key");
  std::vector<engine::Keyframe> keys;
  list.ForEachElement([&](std::size_t, const engine::OrderedJsonReader& k) {
    k.Object().Only({"time", "value", "inTangent", "outTangent"});
    engine::Keyframe key(k.Require<float>("time"), k.Require<float>("value"));
    if (auto in = k.Find("inTangent")) key.inTangent = in->Float();
    if (auto out = k.Find("outTangent")) key.outTangent = out->Float();
    // Only a smaller time is refused, so two keys may share one: times 0, 0.5, 0.5 pass, while 0,
    // 0.5, 0.4 fail at the third key.
    if (!keys.empty() && key.time < keys.back().time)
      k.FailAt("time", "keys must be in time order");
    keys.push_back(key);
  });
  return engine::AnimationCurve(std::move(keys));
}

}  // namespace

AnimationCurveSO AnimationCurveSO::Read(const nlohmann::ordered_json& data,
                                        const std::string& source) {
  engine::OrderedJsonReader r(data, {source, &engine::RaiseAs<engine::AssetError>});
  r.Object().Only({"PopupScale"});
  AnimationCurveSO out;
  out.PopupScale = ReadCurve(r.Member("PopupScale"));
  return out;
}

// Each call parses the data into a new object. GUIBase::AnimationCurveSO keeps the result, so a
// popup does this once however often it opens.
engine::Task<std::shared_ptr<const AnimationCurveSO>> AnimationCurveSO::Load() {
  auto load = ResourceStation::LoadAsset<nlohmann::ordered_json>(eBundle::ScriptableObject, Name,
                                                                 sFileExtension::Asset);
  std::shared_ptr<const nlohmann::ordered_json> data = co_await load;
  co_return std::make_shared<const AnimationCurveSO>(Read(
      *data, ResourceStation::Address(eBundle::ScriptableObject, Name, sFileExtension::Asset)));
}

}  // namespace game
