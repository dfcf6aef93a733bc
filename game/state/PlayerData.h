#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/math/Vec.h"
#include "game/core/BigFloat.h"
#include "game/core/GameEnums.h"
#include "game/state/InsertionMap.h"

namespace game {

// The player's whole progress: one record, stored as JSON text (SaveText.h). Fields are in the
// order the text lists them; construction gives a new player's values, `now` being the moment
// the record is made.

// Members of a record this version of the game does not know (a later version's, or an edit's),
// each as its JSON text, in the order they were read: the text writes them back after the known
// members, unchanged, so that going back to an older version loses nothing of a newer one.
using UnknownMembers = InsertionMap<std::string, std::string>;

// Where a runner was on the track.
struct HamsterRunSaveState {
  engine::Vec2 Pos{};
  engine::Vec3 Angle{};  // degrees about x, y and z
  eRunState State = eRunState::None;
  UnknownMembers Unknown = {};
};

// One board place.
struct PlaceSaveState {
  std::optional<std::string> HamsterID;  // absent until first written; "" for an empty place
  eBoxType BoxType = eBoxType::None;
  bool IsRun = false;
  game::HamsterRunSaveState HamsterRunSaveState;
  UnknownMembers Unknown = {};
};

// How one hamster kind has been bought in the shop.
struct HamsterBuyState {
  int MoneyTimes = 0;         // bought with money this often: drives the price
  bool HaveDiscount = false;  // the next purchase costs 0.8 of the price
  UnknownMembers Unknown = {};
};

// One stage's progress.
struct SceneData {
  // The amounts themselves (the save text holds their text form); a new player starts with 2000.
  // The running economy (ValueSystem) reads and writes them here: they are held nowhere else.
  BigFloat Money{2000};
  BigFloat MoneyPer{0};
  int Level = 1;
  int Exp = 0;
  engine::DateTime LeaveStageTime;
  engine::DateTime SpeedUpEndTime;
  engine::DateTime Profit5XEndTime;
  std::vector<std::string> HamsterHave;  // every kind ever owned, first appearance first
  std::string MaxHamster;
  InsertionMap<int, PlaceSaveState> PlaceState;
  InsertionMap<std::string, game::HamsterBuyState> HamsterBuyStates;
  // Entries of PlaceState whose key is no place number (so no place of any board): kept and
  // written back after the others.
  UnknownMembers UnknownPlaces;
  UnknownMembers Unknown;

  explicit SceneData(engine::DateTime now)
      : LeaveStageTime(now), SpeedUpEndTime(now), Profit5XEndTime(now) {}
};

struct PlayerData {
  std::string AppVersion;
  engine::DateTime CloseAppTime;
  eTutorialStep TutorialStep = eTutorialStep::None;
  eFeatureTip FeatureTip = eFeatureTip::None;
  eFeatureDeco FeatureDeco = eFeatureDeco::None;
  InsertionMap<int, game::SceneData> SceneDatas;
  UnknownMembers Unknown;

  explicit PlayerData(engine::DateTime now) : CloseAppTime(now) {}
};

}  // namespace game
