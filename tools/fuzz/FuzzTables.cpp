// Every game table's reader on any bytes: a table, or a TableError naming what is wrong.
#include <cstdint>
#include <string_view>

#include "game/tables/HamsterTable.h"
#include "game/tables/LocalizationTable.h"
#include "game/tables/ShopTable.h"
#include "game/tables/SmallTables.h"

namespace {
template <class T>
void Read(std::string_view text) {
  try {
    T table(text);
    for (const std::string& id : table.GetListID()) (void)table.Data(id);
  } catch (const game::TableError&) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Read<game::HamsterTable>(text);
  Read<game::ShopTable>(text);
  Read<game::LocalizationTable>(text);
  Read<game::ValueTable>(text);
  Read<game::CloneTable>(text);
  Read<game::ExpTable>(text);
  Read<game::LevelColorTable>(text);
  return 0;
}
