/*
 * Teaches the component registry to build the shop's popups and rows from template settings. Each
 * registered function fills a default Paths object through ReadPaths, moves it into a new
 * component on the node, and for the popups then sets the public fields the template may override.
 */
#include "game/shop/ShopComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/shop/ElementShop.h"
#include "game/shop/PopupAdsUpgrade.h"
#include "game/shop/PopupShop.h"
#include "game/ui/UIAttributes.h"

namespace game {
namespace {

using Paths = std::vector<std::pair<const char*, std::string*>>;

// Each part's path setting, with its default, checked when the template loads.
void ReadPaths(engine::Node& n, engine::SettingsReader& s, const Paths& paths) {
  // The string behind the pointer is both fallback and destination, so a setting the template
  // leaves out keeps the default from Paths. The pointers lead into the caller's local object and
  // are used only during this call.
  for (auto [field, path] : paths) *path = engine::ChildPath(n, s, field, *path);
}

}  // namespace

void RegisterShopComponents() {
  using engine::ComponentRegistry;
  using engine::Node;
  using engine::SettingsReader;
  ComponentRegistry::Register("PopupShop", [](Node& n, SettingsReader& s) {
    PopupShop::Paths p;
    ReadPaths(n, s,
              {{"group", &p.group}, {"list", &p.list}, {"money", &p.money}, {"close", &p.close}});
    auto& popup = n.AddComponent<PopupShop>(std::move(p));
    popup.isFullScreen = s.Bool("isFullScreen", true);
    // The component's own value is the fallback here, so its default gap is kept in one place.
    popup.RowGap = s.Float("rowGap", popup.RowGap);
    popup.ListPadding = s.Float("listPadding", popup.ListPadding);
  });
  ComponentRegistry::Register("ElementShop", [](Node& n, SettingsReader& s) {
    ElementShop::Paths p;
    ReadPaths(n, s,
              {{"icon", &p.icon},
               {"name", &p.name},
               {"level", &p.level},
               {"buy", &p.buy},
               {"cost", &p.cost},
               {"lock", &p.lock},
               {"unlockLevel", &p.unlockLevel},
               {"discount", &p.discount},
               {"free", &p.free},
               {"note", &p.note},
               {"bought", &p.bought}});
    n.AddComponent<ElementShop>(std::move(p));
  });
  ComponentRegistry::Register("PopupAdsUpgrade", [](Node& n, SettingsReader& s) {
    PopupAdsUpgrade::Paths p;
    ReadPaths(n, s,
              {{"now", &p.now},
               {"next", &p.next},
               {"nowPicture", &p.nowPicture},
               {"nextPicture", &p.nextPicture},
               {"burst", &p.burst},
               {"ads", &p.ads},
               {"close", &p.close}});
    // The flag is set once the constructor has run, so the constructor cannot depend on it.
    n.AddComponent<PopupAdsUpgrade>(std::move(p)).isFullScreen = s.Bool("isFullScreen", true);
  });
  UIAttributes::Add<PopupShop>();
  UIAttributes::Add<PopupAdsUpgrade>();
}

}  // namespace game
