#include "game/hud/HudComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/hud/CanvasBottom.h"
#include "game/hud/CanvasBottomLeft.h"
#include "game/hud/CanvasBottomRight.h"
#include "game/hud/CanvasMain.h"
#include "game/hud/CanvasTop.h"
#include "game/hud/CanvasTopLeft.h"
#include "game/hud/CanvasTopRight.h"
#include "game/hud/ScrollControls.h"

namespace game {
namespace {

using Paths = std::vector<std::pair<const char*, std::string*>>;

// Each part's path setting, with its default, checked when the template loads.
void ReadPaths(engine::Node& n, engine::SettingsReader& s, Paths paths) {
  for (auto [field, path] : paths) *path = engine::ChildPath(n, s, field, *path);
}

template <class T, class Fields>
void Register(const char* name, Fields fields) {
  engine::ComponentRegistry::Register(name, [fields](engine::Node& n, engine::SettingsReader& s) {
    auto& group = n.AddComponent<T>();
    ReadPaths(n, s, fields(group));
  });
}

}  // namespace

void RegisterHudComponents() {
  engine::ComponentRegistry::Register("CanvasMain", [](engine::Node& n, engine::SettingsReader& s) {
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
  Register<CanvasTop>("CanvasTop", [](CanvasTop& g) -> Paths {
    return {{"money", &g.MoneyPath},       {"moneyText", &g.TextMoneyPath},
            {"moneyPer", &g.MoneyPerPath}, {"moneyPerText", &g.TextMoneyPerPath},
            {"badge", &g.BadgePath},       {"sparkle", &g.ParticlePath}};
  });
  Register<CanvasTopLeft>("CanvasTopLeft", [](CanvasTopLeft& g) -> Paths {
    return {{"level", &g.LevelPath}, {"levelText", &g.TextLevelPath}, {"exp", &g.ExpPath}};
  });
  Register<CanvasTopRight>("CanvasTopRight", [](CanvasTopRight& g) -> Paths {
    return {{"option", &g.OptionPath}};
  });
  Register<CanvasBottom>("CanvasBottom", [](CanvasBottom& g) -> Paths {
    return {{"buy", &g.BuyPath},
            {"price", &g.PricePath},
            {"shop", &g.ShopPath},
            {"shopMark", &g.ShopMarkPath}};
  });
  Register<CanvasBottomLeft>("CanvasBottomLeft", [](CanvasBottomLeft& g) -> Paths {
    return {{"speedUp", &g.SpeedUpPath},
            {"icon", &g.IconPath},
            {"time", &g.TimePath},
            {"timeText", &g.TimeTextPath}};
  });
  Register<CanvasBottomRight>("CanvasBottomRight", [](CanvasBottomRight& g) -> Paths {
    return {{"album", &g.AlbumPath}, {"mark", &g.MarkPath}, {"light", &g.LightPath}};
  });
  RegisterScrollControls();
}

}  // namespace game
