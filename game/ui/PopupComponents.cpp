/*
 * Builds the popup framework's components from template settings, each builder adding its
 * component before filling it in.
 */
#include "game/ui/PopupComponents.h"

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/PartPaths.h"
#include "game/ui/PopupLoading.h"
#include "game/ui/UIStation.h"

namespace game {

void RegisterPopupComponents() {
  using engine::ComponentRegistry;
  using engine::Node;
  using engine::SettingsReader;
  ComponentRegistry::Register("UIStation", [](Node& n, SettingsReader& s) {
    // Awake makes a missing "Disable" by itself, so this check is what holds a template to
    // bringing one.
    if (!n.Find("Disable")) s.Context().Fail("type", "the station needs a child 'Disable'");
    n.AddComponent<UIStation>().AppVertion = s.String("appVersion", "");
  });
  ComponentRegistry::Register("PopupLoading", [](Node& n, SettingsReader& s) {
    auto& popup = AddPopup<PopupLoading>(n, s);
    ReadPaths(n, s, {{"block", &popup.BlockPath}, {"loading", &popup.LoadingPath}});
  });
  // Without this join, Fetch throws for PopupLoading's member.
  UIAttributes::Add<PopupLoading>();
}

}  // namespace game
