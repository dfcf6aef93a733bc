/*
 * Reads what the shop sells, by hamster id, and lists the ids on sale in a stage. Prices stay as
 * text in the row and become numbers when Cost is called.
 */
#include "game/tables/ShopTable.h"

#include <fmt/format.h>

namespace game {

void ShopData::Read(const RowReader& r, ShopData& row) {
  r.Int("Stage", row.Stage);
  r.String("Cost", row.Cost);
  r.String("Unlock", row.Unlock);
  r.String("AdsDiscount", row.AdsDiscount);
  r.String("AdsFree", row.AdsFree);
}

int ShopTable::Stage(const std::string& id) const {
  return Column(id, &ShopData::Stage, 0);
}
std::string ShopTable::Unlock(const std::string& id) const {
  return Column(id, &ShopData::Unlock, "");
}
std::string ShopTable::AdsDiscount(const std::string& id) const {
  return Column(id, &ShopData::AdsDiscount, "");
}
std::string ShopTable::AdsFree(const std::string& id) const {
  return Column(id, &ShopData::AdsFree, "");
}

BigFloat ShopTable::Cost(const std::string& id) const {
  auto* r = Find(id);
  // An absent row is a normal answer of 0, while a row whose price does not parse throws, with the
  // table, row, column and offending text in the message.
  if (!r) return BigFloat(0);
  auto v = BigFloat::TryParse(r->Cost);
  if (!v)
    throw TableError(CellMessage(Name, id, "Cost", fmt::format("'{}' is not a price", r->Cost)));
  return *v;
}

std::vector<std::string> ShopTable::GetStageShopList(int stage) const {
  std::vector<std::string> out;
  // The ids keep the order of the table's text.
  for (const auto& id : GetListID())
    if (Stage(id) == stage) out.push_back(id);
  return out;
}

}  // namespace game
