/*
 * Maps the template names of the engine's built-in components to factories that read their
 * settings and add the component to the node. Registering again just replaces each factory with an
 * equal one.
 */
#include "engine/templates/CoreComponents.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ColorRect.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

void RegisterCoreComponents() {
  ComponentRegistry::Register("ColorRect", [](Node& node, SettingsReader& s) {
    // Settings are read into locals first, so a bad one throws before the node gains the
    // component; the other factories keep the same order.
    Vec2 size = s.RequireVector2("size");
    Color color = s.Colour("color", Color{});
    std::string layer = s.Layer("layer", "Default");
    int order = s.Int("order", 0);
    node.AddComponent<ColorRect>(size, color, std::move(layer), order);
  });
  ComponentRegistry::Register("BoxCollider2D", [](Node& node, SettingsReader& s) {
    Vec2 size = s.Vector2("size", {1, 1});
    Vec2 offset = s.Vector2("offset", {});
    bool trigger = s.Bool("trigger", false);
    node.AddComponent<BoxCollider2D>(size, offset, trigger);
  });
  ComponentRegistry::Register("SortingGroup", [](Node& node, SettingsReader& s) {
    std::string layer = s.Layer("layer", "Default");
    int order = s.Int("order", 0);
    node.AddComponent<SortingGroup>(std::move(layer), order);
  });
}

}  // namespace engine
