/*
 * Ties template names to the main screen's components, so that a template can create them and set
 * the paths of their parts. Each entry here pairs setting keys with pointers to the component's
 * own path strings, so a setting lands directly in the field that Bind later reads.
 */
#include "game/hud/HudComponents.h"

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/hud/CanvasBottomRight.h"
#include "game/hud/CanvasMain.h"
#include "game/hud/CanvasTop.h"
#include "game/hud/CanvasTopLeft.h"
#include "game/hud/CanvasTopRight.h"
#include "game/hud/ScrollControls.h"
#include "game/ui/PartPaths.h"

namespace game {

void RegisterHudComponents() {
  engine::ComponentRegistry::Register("CanvasMain", [](engine::Node& n, engine::SettingsReader& s) {
    // CanvasMain looks for the Canvas on its own node when it binds and needs it to apply the
    // profile's resolution, so a template that lists the two the other way round is reported here.
    if (!n.GetComponent<engine::Canvas>())
      s.Context().Fail("type", "CanvasMain goes after the node's Canvas");
    auto& main = n.AddComponent<CanvasMain>();
    ReadPaths(n, s,
              {{"topLeft", &main.TopLeftPath},
               {"top", &main.TopPath},
               {"topRight", &main.TopRightPath},
               {"bottomLeft", &main.BottomLeftPath},
               {"bottom", &main.BottomPath},
               {"bottomRight", &main.BottomRightPath}});
  });
  // The keys on the left are what templates write: renaming one breaks the templates that use it,
  // while the members can be renamed freely.
  RegisterHudGroup<CanvasTop>("CanvasTop", [](CanvasTop& g) -> PartPaths {
    return {{"money", &g.MoneyPath},       {"moneyText", &g.TextMoneyPath},
            {"moneyPer", &g.MoneyPerPath}, {"moneyPerText", &g.TextMoneyPerPath},
            {"badge", &g.BadgePath},       {"sparkle", &g.ParticlePath}};
  });
  RegisterHudGroup<CanvasTopLeft>("CanvasTopLeft", [](CanvasTopLeft& g) -> PartPaths {
    return {{"level", &g.LevelPath}, {"levelText", &g.TextLevelPath}, {"exp", &g.ExpPath}};
  });
  RegisterHudGroup<CanvasTopRight>("CanvasTopRight", [](CanvasTopRight& g) -> PartPaths {
    return {{"option", &g.OptionPath}};
  });
  RegisterHudGroup<CanvasBottomRight>("CanvasBottomRight", [](CanvasBottomRight& g) -> PartPaths {
    return {{"album", &g.AlbumPath}, {"mark", &g.MarkPath}, {"light", &g.LightPath}};
  });
  RegisterScrollControls();
}

}  // namespace game
