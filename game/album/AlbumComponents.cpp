/*
 * Lets templates build the album's three components by type name. Each registered function hands a
 * Paths struct to ReadPaths, adds the component to the node with those paths, and sets any further
 * fields on the component afterwards. The paths are only stored here; the components look their
 * parts up later, once enabled.
 */
#include "game/album/AlbumComponents.h"

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/album/ElementAlbum.h"
#include "game/album/PopupAlbum.h"
#include "game/album/PopupNewItem.h"
#include "game/ui/PartPaths.h"

namespace game {

void RegisterAlbumComponents() {
  using engine::ComponentRegistry;
  using engine::Node;
  using engine::SettingsReader;
  ComponentRegistry::Register("PopupAlbum", [](Node& n, SettingsReader& s) {
    PopupAlbum::Paths p;
    ReadPaths(n, s,
              {{"group", &p.group},
               {"list", &p.list},
               {"close", &p.close},
               {"milestones", &p.milestones}});
    auto& popup = n.AddComponent<PopupAlbum>(std::move(p));
    popup.isFullScreen = s.Bool("isFullScreen", true);
    // The member's initial value is passed as the fallback, so the header stays the one place for
    // the grid's defaults.
    popup.Columns = s.Int("columns", popup.Columns);
    // The grid takes the entry number modulo this count, so zero has to be caught.
    if (popup.Columns < 1) s.Context().Fail("columns", "must be 1 or more");
    popup.Gap = s.Float("gap", popup.Gap);
    popup.Padding = s.Float("padding", popup.Padding);
  });
  ComponentRegistry::Register("ElementAlbum", [](Node& n, SettingsReader& s) {
    ElementAlbum::Paths p;
    ReadPaths(n, s, {{"image", &p.image}, {"level", &p.level}, {"share", &p.share}});
    n.AddComponent<ElementAlbum>(std::move(p));
  });
  ComponentRegistry::Register("PopupNewItem", [](Node& n, SettingsReader& s) {
    PopupNewItem::Paths p;
    ReadPaths(n, s,
              {{"card", &p.card},
               {"item", &p.item},
               {"itemImage", &p.itemImage},
               {"name", &p.name},
               {"tip", &p.tip},
               {"stars", &p.stars},
               {"close", &p.close}});
    n.AddComponent<PopupNewItem>(std::move(p)).isFullScreen = s.Bool("isFullScreen", true);
  });
  // ElementAlbum is not listed: it is a grid entry, with no kUI of its own.
  UIAttributes::Add<PopupAlbum>();
  UIAttributes::Add<PopupNewItem>();
}

}  // namespace game
