#include "game/ui/PopupComponents.h"

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/PopupLoading.h"
#include "game/ui/PopupNoSpace.h"
#include "game/ui/PopupSpeedUp.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

// A child's path setting, checked when the template loads.
void ReadPath(engine::Node& n, engine::SettingsReader& s, const char* field, std::string& path) {
  path = engine::ChildPath(n, s, field, path);
}

template <class T>
T& AddPopup(engine::Node& n, engine::SettingsReader& s) {
  auto& popup = n.AddComponent<T>();
  popup.isFullScreen = s.Bool("isFullScreen", true);
  return popup;
}

}  // namespace

void RegisterPopupComponents() {
  using engine::ComponentRegistry;
  using engine::Node;
  using engine::SettingsReader;
  ComponentRegistry::Register("UIStation", [](Node& n, SettingsReader& s) {
    if (!n.Find("Disable")) s.Context().Fail("type", "the station needs a child 'Disable'");
    n.AddComponent<UIStation>().AppVertion = s.String("appVersion", "");
  });
  ComponentRegistry::Register("PopupLoading", [](Node& n, SettingsReader& s) {
    auto& popup = AddPopup<PopupLoading>(n, s);
    ReadPath(n, s, "block", popup.BlockPath);
    ReadPath(n, s, "loading", popup.LoadingPath);
  });
  ComponentRegistry::Register("PopupSpeedUp", [](Node& n, SettingsReader& s) {
    auto& popup = AddPopup<PopupSpeedUp>(n, s);
    ReadPath(n, s, "title", popup.SpeedUpPath);
    ReadPath(n, s, "speedLine", popup.SpeedLinePath);
  });
  ComponentRegistry::Register("PopupNoSpace", [](Node& n, SettingsReader& s) {
    auto& popup = AddPopup<PopupNoSpace>(n, s);
    ReadPath(n, s, "group", popup.GroupPath);
    ReadPath(n, s, "close", popup.ClosePath);
    ReadPath(n, s, "ok", popup.OkPath);
  });
  UIAttributes::Add<PopupLoading>();
  UIAttributes::Add<PopupNoSpace>();
  UIAttributes::Add<PopupSpeedUp>();
}

}  // namespace game
