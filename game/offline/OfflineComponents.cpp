/*
 * Registers how an offline popup is built from template settings and adds the popup to the UI
 * attributes. The registered function puts the component on the node, then replaces its defaults
 * with the full-screen flag, the part paths and the swell curve. PopupOffline looks its parts up
 * by those paths once, when first enabled, so they must be set before then.
 */
#include "game/offline/OfflineComponents.h"

#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/offline/PopupOffline.h"
#include "game/ui/UIAttributes.h"

namespace game {
namespace {

// [[time, value], ...] in time order, at least two keys; smooth through its keys.
engine::AnimationCurve ReadProfitCurve(engine::SettingsReader& s, const char* field,
                                       engine::AnimationCurve fallback) {
  const nlohmann::json* keys = s.Raw(field);
  if (!keys) return fallback;
  if (!keys->is_array() || keys->size() < 2)
    s.Context().Fail(field, "expected at least two [time, value] keys");
  std::vector<engine::Keyframe> out;
  for (const nlohmann::json& key : *keys) {
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
      s.Context().Fail(field, "expected [time, value] keys of two numbers");
    const float time = key[0].get<float>(), value = key[1].get<float>();
    // Equal times are refused too: keys at 0, 0.5 and 0.5 fail on the third.
    if (!out.empty() && time <= out.back().time)
      s.Context().Fail(field, "keys must be in time order");
    out.emplace_back(time, value);
  }
  return engine::AnimationCurve(std::move(out));
}

}  // namespace

void RegisterOfflineComponents() {
  engine::ComponentRegistry::Register(
      "PopupOffline", [](engine::Node& n, engine::SettingsReader& s) {
        auto& popup = n.AddComponent<PopupOffline>();
        popup.isFullScreen = s.Bool("isFullScreen", true);
        // The first pair names its type so that the braced ones after it can convert to it. Each
        // pointer leads to a member that supplies the default path and then receives the result.
        for (auto [field, path] : {std::pair{"group", &popup.GroupPath},
                                   {"profitGroup", &popup.ProfitGroupPath},
                                   {"textProfit", &popup.TextProfitPath},
                                   {"textMaxAway", &popup.TextMaxAwayPath},
                                   {"buttonGroup", &popup.ButtonGroupPath},
                                   {"button2X", &popup.Button2XPath},
                                   {"buttonGet", &popup.ButtonGetPath}})
          *path = engine::ChildPath(n, s, field, *path);
        popup.ProfitCurve = ReadProfitCurve(s, "profitCurve", popup.ProfitCurve);
      });
  UIAttributes::Add<PopupOffline>();
}

}  // namespace game
