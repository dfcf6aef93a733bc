#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Task.h"
#include "engine/tween/AnimationCurve.h"

namespace game {

// The popups' shared curves, a data asset ("ScriptableObject/AnimationCurve.data.json"):
//
//   {"PopupScale": [{"time": 0, "value": 0, "outTangent": 4}, {"time": 1, "value": 1}]}
//
// A curve is a list of keys in time order; "inTangent" and "outTangent" are optional slopes.
struct AnimationCurveSO {
  static constexpr const char* Name = "AnimationCurve";

  // The pop-in's scale over normalised time 0..1.
  engine::AnimationCurve PopupScale;

  // Reads the asset; an engine::AssetError naming the source and the field when it is not one.
  static AnimationCurveSO Read(const nlohmann::ordered_json& data, const std::string& source);
  // The asset (its data cached by ResourceStation), read; each popup keeps the one it read.
  static engine::Task<std::shared_ptr<const AnimationCurveSO>> Load();
};

}  // namespace game
