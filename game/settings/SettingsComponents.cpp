/*
 * Tells the component registry how to build the settings popups and the money cheat from a
 * template. For a popup, the function adds the component and then reads the part paths into its
 * string members; its OnEnable later uses those paths to find the parts. Registration has to come
 * before a template naming these types is built.
 */
#include "game/settings/SettingsComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/settings/MoneyCheat.h"
#include "game/settings/PopupOption.h"
#include "game/settings/PopupQuit.h"
#include "game/settings/PopupRate.h"
#include "game/ui/PartPaths.h"

namespace game {

void RegisterSettingsComponents() {
  engine::ComponentRegistry::Register("PopupOption",
                                      [](engine::Node& n, engine::SettingsReader& s) {
                                        auto& popup = AddPopup<PopupOption>(n, s);
                                        // Each key is the template's name for a path and points at
                                        // the popup's own string. The popup looks its parts up
                                        // just once, so a path written after its first OnEnable
                                        // has no effect.
                                        ReadPaths(n, s,
                                                  {{"group", &popup.GroupPath},
                                                   {"musicIcon", &popup.MusicIconPath},
                                                   {"musicToggle", &popup.MusicTogglePath},
                                                   {"musicState", &popup.MusicStatePath},
                                                   {"soundIcon", &popup.SoundIconPath},
                                                   {"soundToggle", &popup.SoundTogglePath},
                                                   {"soundState", &popup.SoundStatePath},
                                                   {"rate", &popup.RatePath},
                                                   {"close", &popup.ClosePath},
                                                   {"cheat", &popup.CheatPath}});
                                      });
  engine::ComponentRegistry::Register("PopupQuit", [](engine::Node& n, engine::SettingsReader& s) {
    auto& popup = AddPopup<PopupQuit>(n, s);
    ReadPaths(n, s,
              {{"group", &popup.GroupPath},
               {"quit", &popup.QuitPath},
               {"stay", &popup.StayPath},
               {"close", &popup.ClosePath}});
  });
  engine::ComponentRegistry::Register("PopupRate", [](engine::Node& n, engine::SettingsReader& s) {
    auto& popup = AddPopup<PopupRate>(n, s);
    // The faces path names the parent node: PopupRate adds /Face1 to /Face3 to it.
    ReadPaths(n, s,
              {{"group", &popup.GroupPath},
               {"glow", &popup.GlowPath},
               {"stars", &popup.StarsPath},
               {"faces", &popup.FacesPath},
               {"rate", &popup.RatePath},
               {"close", &popup.ClosePath}});
  });
  // Has no paths to read, so the settings reader stays unnamed.
  engine::ComponentRegistry::Register(
      "MoneyCheat", [](engine::Node& n, engine::SettingsReader&) { n.AddComponent<MoneyCheat>(); });
  UIAttributes::Add<PopupOption>();
  UIAttributes::Add<PopupQuit>();
  UIAttributes::Add<PopupRate>();
}

}  // namespace game
