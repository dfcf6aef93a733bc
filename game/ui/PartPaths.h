#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

// A screen component's parts by their path below its node: each setting's name with the path
// it sets, which holds the default.
using PartPaths = std::vector<std::pair<const char*, std::string*>>;

// Each part's path from its setting, checked when the template loads (a missing child fails it).
void ReadPaths(engine::Node& n, engine::SettingsReader& s, const PartPaths& paths);

// The template type `name`: a HUD group T on the node, with the part paths `fields(group)` names.
template <class T, class Fields>
void RegisterHudGroup(const char* name, Fields fields) {
  engine::ComponentRegistry::Register(name, [fields](engine::Node& n, engine::SettingsReader& s) {
    auto& group = n.AddComponent<T>();
    ReadPaths(n, s, fields(group));
  });
}

// A popup T on the node, with its setting "isFullScreen" (true).
template <class T>
T& AddPopup(engine::Node& n, engine::SettingsReader& s) {
  auto& popup = n.AddComponent<T>();
  popup.isFullScreen = s.Bool("isFullScreen", true);
  return popup;
}

}  // namespace game
