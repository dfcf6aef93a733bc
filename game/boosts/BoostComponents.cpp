/*
 * Ties template type names to the speed boost's button group and popup, with a function for each
 * that links settings to the component's path fields.
 */
#include "game/boosts/BoostComponents.h"

#include "game/boosts/CanvasBottomLeft.h"
#include "game/boosts/PopupSpeedUp.h"
#include "game/ui/PartPaths.h"
#include "game/ui/UIAttributes.h"

namespace game {

void RegisterBoostComponents() {
  RegisterHudGroup<CanvasBottomLeft>("CanvasBottomLeft", [](CanvasBottomLeft& g) -> PartPaths {
    // Each pair joins a setting's name to the address of its field, so the strings must match the
    // templates.
    return {{"speedUp", &g.SpeedUpPath},
            {"icon", &g.IconPath},
            {"time", &g.TimePath},
            {"timeText", &g.TimeTextPath}};
  });
  engine::ComponentRegistry::Register(
      "PopupSpeedUp", [](engine::Node& n, engine::SettingsReader& s) {
        auto& popup = AddPopup<PopupSpeedUp>(n, s);
        ReadPaths(n, s, {{"title", &popup.SpeedUpPath}, {"speedLine", &popup.SpeedLinePath}});
      });
  UIAttributes::Add<PopupSpeedUp>();
}

}  // namespace game
