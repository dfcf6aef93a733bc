/*
 * Answers questions about hamster kinds in two directions: from an id to one of its columns, and
 * from a stage and level to an id. Column look-ups go through the base class and give a fall-back
 * for an unknown id. The searches by stage walk the ids in the order of the table's text, so that
 * order decides which kind is found first.
 */
#include "game/tables/HamsterTable.h"

namespace game {

void sHamsterData::Read(const RowReader& r, sHamsterData& row) {
  // The literals are the JSON column names and must match the table's text; a missing column
  // leaves the member at its default.
  r.String("Asset", row.Asset);
  r.String("LocalName", row.LocalName);
  r.String("LocalInfo", row.LocalInfo);
  r.Int("Stage", row.Stage);
  r.Int("Level", row.Level);
  r.String("Next", row.Next);
  r.Float("Speed", row.Speed);
  r.String("Profit", row.Profit);
  r.String("Photo", row.Photo);
  r.Int("Sound", row.Sound);
  r.Float("Scale", row.Scale);
  r.Float("Scale_Idle", row.Scale_Idle);
}

std::string HamsterTable::Asset(const std::string& id) const {
  return Column(id, &sHamsterData::Asset, "");
}
std::string HamsterTable::LocalName(const std::string& id) const {
  return Column(id, &sHamsterData::LocalName, "");
}
std::string HamsterTable::LocalInfo(const std::string& id) const {
  return Column(id, &sHamsterData::LocalInfo, "");
}
std::string HamsterTable::Next(const std::string& id) const {
  return Column(id, &sHamsterData::Next, "");
}
std::string HamsterTable::Photo(const std::string& id) const {
  return Column(id, &sHamsterData::Photo, "");
}
int HamsterTable::Stage(const std::string& id) const {
  return Column(id, &sHamsterData::Stage, 0);
}
float HamsterTable::Speed(const std::string& id) const {
  return Column(id, &sHamsterData::Speed, 0);
}
float HamsterTable::Scale(const std::string& id) const {
  return Column(id, &sHamsterData::Scale, 0);
}
float HamsterTable::Scale_Idle(const std::string& id) const {
  return Column(id, &sHamsterData::Scale_Idle, 0);
}
int HamsterTable::Level(const std::string& id) const {
  // The fall-back 1 is for an unknown id. A row that is present but has no Level column gives 0.
  return Column(id, &sHamsterData::Level, 1);
}
eHamsterSound HamsterTable::Sound(const std::string& id) const {
  auto* r = Find(id);
  return r ? eHamsterSound(r->Sound) : eHamsterSound::None;
}
BigFloat HamsterTable::Profit(const std::string& id) const {
  auto* r = Find(id);
  if (!r) return BigFloat(0);
  // The profit is kept as text and parsed on each call. Text that does not parse counts as 0,
  // whereas ShopTable::Cost throws for a bad price.
  return BigFloat::TryParse(r->Profit).value_or(BigFloat(0));
}

std::optional<std::string> HamsterTable::LevelToID(int stage, int level) const {
  // A linear scan with look-ups for each id, so it is better not called in a tight loop. If two
  // rows share stage 2 and level 3, the one earlier in the text wins.
  for (const auto& id : GetListID())
    if (Stage(id) == stage && Level(id) == level) return id;
  return std::nullopt;
}
std::optional<std::string> HamsterTable::GetStage1stHamster(int stage) const {
  return LevelToID(stage, 1);
}
std::optional<std::string> HamsterTable::Stage2ndHamster(int stage) const {
  return LevelToID(stage, 2);
}
std::vector<std::string> HamsterTable::GetStageHamsterList(int stage) const {
  std::vector<std::string> out;
  // Keeps the table's order and does not sort by level: rows of levels 3, 1, 2 come back in that
  // order.
  for (const auto& id : GetListID())
    if (Stage(id) == stage) out.push_back(id);
  return out;
}

}  // namespace game
