#pragma once

#include <string>

#include "game/core/Common.h"
#include "game/tables/TableBase.h"

namespace game {

// The global tuning values: one row, "Common".
struct ValueData {
  int SpeedUp_Second = 0;
  int Profit5X_Second = 0;
  int OfflineMin_Min = 0;
  int OfflineMax_Min = 0;
  int OfflineTimeAdd2X_Min = 0;
  int OfflineTimeAdd4X_Min = 0;
  int OfflineTimeAdd8X_Min = 0;
  int OfflineCloneBox_Min = 0;
  float UpgradeProbability = 0;
  float BonusObjectSpeed = 0;
  static void Read(const RowReader& r, ValueData& row);
};

class ValueTable : public TableBase<ValueData> {
 public:
  static constexpr const char* Name = "ValueTable";
  static constexpr const char* Common = "Common";
  // The "Common" row must be there: a TableError otherwise.
  ValueTable() = default;  // no rows
  explicit ValueTable(std::string_view text);

  int SpeedUp_Second() const { return row_.SpeedUp_Second; }
  int Profit5X_Second() const { return row_.Profit5X_Second; }
  int OfflineMin_Min() const { return row_.OfflineMin_Min; }
  int OfflineMax_Min() const { return row_.OfflineMax_Min; }
  int OfflineTimeAdd2X_Min() const { return row_.OfflineTimeAdd2X_Min; }
  int OfflineTimeAdd4X_Min() const { return row_.OfflineTimeAdd4X_Min; }
  int OfflineTimeAdd8X_Min() const { return row_.OfflineTimeAdd8X_Min; }
  int OfflineCloneBox_Min() const { return row_.OfflineCloneBox_Min; }
  float UpgradeProbability() const { return row_.UpgradeProbability; }
  float BonusObjectSpeed() const { return row_.BonusObjectSpeed; }

 private:
  ValueData row_;
};

// The levels of the hamsters a box may hold, by the level of the player's best hamster.
struct CloneData {
  int Min = 0;
  int Max = 0;
  static void Read(const RowReader& r, CloneData& row);
};

class CloneTable : public TableBase<CloneData> {
 public:
  static constexpr const char* Name = "CloneTable";
  CloneTable() = default;  // no rows
  explicit CloneTable(std::string_view text) : TableBase(text, Name) {}
  int Min(const std::string& id) const;  // 0
  int Max(const std::string& id) const;  // 0
};

// Experience needed at a player level to reach the next.
struct ExpData {
  int Exp = 0;
  static void Read(const RowReader& r, ExpData& row);
};

class ExpTable : public TableBase<ExpData> {
 public:
  static constexpr const char* Name = "ExpTable";
  ExpTable() = default;  // no rows
  explicit ExpTable(std::string_view text) : TableBase(text, Name) {}
  int Exp(const std::string& id) const;  // 0, not logged
};

// The badge colour of a place by the level of its hamster.
struct LevelColorData {
  std::string PlaceColor;
  static void Read(const RowReader& r, LevelColorData& row);
};

class LevelColorTable : public TableBase<LevelColorData> {
 public:
  static constexpr const char* Name = "LevelColorTable";
  LevelColorTable() = default;  // no rows
  explicit LevelColorTable(std::string_view text) : TableBase(text, Name) {}
  // Opaque black for a level without a row.
  ColorF PlaceColor(const std::string& id) const;
};

}  // namespace game
