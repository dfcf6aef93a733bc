#pragma once

#include <string>
#include <vector>

#include "game/core/BigFloat.h"
#include "game/tables/TableBase.h"

namespace game {

// One shop row; the row id is the id of the hamster it sells.
struct ShopData {
  int Stage = 0;
  std::string Cost;
  std::string Unlock;
  std::string AdsDiscount;
  std::string AdsFree;
  static void Read(const RowReader& r, ShopData& row);
};

class ShopTable : public TableBase<ShopData> {
 public:
  static constexpr const char* Name = "ShopTable";
  using TableBase::TableBase;
  ShopTable() = default;  // no rows
  explicit ShopTable(std::string_view text) : TableBase(text, Name) {}

  int Stage(const std::string& id) const;                // 0
  std::string Unlock(const std::string& id) const;       // ""
  std::string AdsDiscount(const std::string& id) const;  // ""
  std::string AdsFree(const std::string& id) const;      // ""
  // The base price; 0 for an id not in the table. A price that is not a number throws a
  // TableError naming the row: selling at a made-up price would be worse than failing.
  BigFloat Cost(const std::string& id) const;
  bool IsUnlockNone(const std::string& id) const { return Unlock(id) == "None"; }
  bool IsUnlockLock(const std::string& id) const { return Unlock(id) == "Lock"; }
  std::vector<std::string> GetStageShopList(int stage) const;
};

}  // namespace game
