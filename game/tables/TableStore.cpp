/*
 * Teaches the asset store to build each table type by loading the text asset at the same address
 * and handing that text to the table's constructor.
 */
#include "game/tables/TableStore.h"

#include "game/tables/HamsterTable.h"
#include "game/tables/ShopTable.h"
#include "game/tables/SmallTables.h"

namespace game {
namespace {

template <class T>
void RegisterTable(engine::AssetStore& store) {
  store.RegisterLoader<T>([](engine::AssetStore& s,
                             const std::string& address) -> engine::Task<std::shared_ptr<const T>> {
    std::shared_ptr<const std::string> text = co_await s.Load<std::string>(address);
    co_return std::make_shared<const T>(*text);
  });
}

}  // namespace

void RegisterTableLoaders(engine::AssetStore& store) {
  // LoadTable can only deliver types that have a loader, so a new table type loaded that way needs
  // its own line here.
  RegisterTable<HamsterTable>(store);
  RegisterTable<ShopTable>(store);
  RegisterTable<ValueTable>(store);
  RegisterTable<CloneTable>(store);
  RegisterTable<ExpTable>(store);
  RegisterTable<LevelColorTable>(store);
}

}  // namespace game
