#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/BigFloat.h"
#include "game/tables/TableBase.h"

namespace game {

// A hamster's voice.
enum class eHamsterSound { None = 0, Small = 1, Medium = 2, Large = 3, Cute = 6, Tweet = 7 };

// One hamster kind; the row id is the hamster id used everywhere for the kind.
struct sHamsterData {
  std::string Asset;
  std::string LocalName;
  std::string LocalInfo;
  int Stage = 0;
  int Level = 0;
  std::string Next;
  float Speed = 0;
  std::string Profit;
  std::string Photo;
  int Sound = 0;
  float Scale = 0;
  float Scale_Idle = 0;
  static void Read(const RowReader& r, sHamsterData& row);
};

class HamsterTable : public TableBase<sHamsterData> {
 public:
  static constexpr const char* NoNext = "None";
  static constexpr const char* Name = "HamsterTable";
  using TableBase::TableBase;
  HamsterTable() = default;  // no rows
  explicit HamsterTable(std::string_view text) : TableBase(text, Name) {}

  // Column accessors; an id not in the table gives the fall-back named, and never logs.
  std::string Asset(const std::string& id) const;      // ""
  std::string LocalName(const std::string& id) const;  // ""
  std::string LocalInfo(const std::string& id) const;  // ""
  std::string Next(const std::string& id) const;       // ""
  std::string Photo(const std::string& id) const;      // ""
  int Stage(const std::string& id) const;              // 0
  float Speed(const std::string& id) const;            // 0
  float Scale(const std::string& id) const;            // 0
  float Scale_Idle(const std::string& id) const;       // 0
  int Level(const std::string& id) const;              // 1: an unknown kind counts as the first
  eHamsterSound Sound(const std::string& id) const;    // None
  BigFloat Profit(const std::string& id) const;        // 0, also for text that is not a number

  std::optional<std::string> GetStage1stHamster(int stage) const;
  std::optional<std::string> Stage2ndHamster(int stage) const;
  // The first kind in table order with that stage and level.
  std::optional<std::string> LevelToID(int stage, int level) const;
  std::vector<std::string> GetStageHamsterList(int stage) const;
};

}  // namespace game
