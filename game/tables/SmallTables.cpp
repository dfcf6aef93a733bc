/*
 * Fills and reads the small tuning tables. ValueTable takes its single row at construction, while
 * the others look a row up by id on each call and have a fall-back for an absent one.
 */
#include "game/tables/SmallTables.h"

namespace game {

void ValueData::Read(const RowReader& r, ValueData& row) {
  r.Int("SpeedUp_Second", row.SpeedUp_Second);
  r.Int("Profit5X_Second", row.Profit5X_Second);
  r.Int("OfflineMin_Min", row.OfflineMin_Min);
  r.Int("OfflineMax_Min", row.OfflineMax_Min);
  r.Int("OfflineTimeAdd2X_Min", row.OfflineTimeAdd2X_Min);
  r.Int("OfflineTimeAdd4X_Min", row.OfflineTimeAdd4X_Min);
  r.Int("OfflineTimeAdd8X_Min", row.OfflineTimeAdd8X_Min);
  r.Int("OfflineCloneBox_Min", row.OfflineCloneBox_Min);
  r.Float("UpgradeProbability", row.UpgradeProbability);
  r.Float("BonusObjectSpeed", row.BonusObjectSpeed);
}

ValueTable::ValueTable(std::string_view text) : TableBase(text, Name) {
  // Checked here so that a missing row stops the load instead of leaving every tuning value at 0.
  // The row is copied into the member, so the accessors need no look-up.
  const ValueData* common = Find(Common);
  if (!common)
    throw TableError(engine::JsonMessage(Name, engine::JsonPointerAppend("", Common), "missing"));
  row_ = *common;
}

void CloneData::Read(const RowReader& r, CloneData& row) {
  r.Int("Min", row.Min);
  r.Int("Max", row.Max);
}
int CloneTable::Min(const std::string& id) const {
  return Column(id, &CloneData::Min, 0);
}
int CloneTable::Max(const std::string& id) const {
  return Column(id, &CloneData::Max, 0);
}

void ExpData::Read(const RowReader& r, ExpData& row) {
  r.Int("Exp", row.Exp);
}
int ExpTable::Exp(const std::string& id) const {
  // The id is the player level as text, such as "7". ValueSystem::AddExp takes the 0 of an absent
  // row as a need already met.
  return Column(id, &ExpData::Exp, 0);
}

void LevelColorData::Read(const RowReader& r, LevelColorData& row) {
  r.String("PlaceColor", row.PlaceColor);
}
ColorF LevelColorTable::PlaceColor(const std::string& id) const {
  auto* r = Find(id);
  if (!r) return ColorF{0, 0, 0, 1};
  // The colour text is converted on each call.
  return Common::HexToColor(r->PlaceColor);
}

}  // namespace game
