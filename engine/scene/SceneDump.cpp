/*
 * Walks all scenes through the manager's visitor and gathers one JSON object per node, then
 * optionally writes the result as text. World positions pass through the camera, unless the node
 * has a rect transform, whose laid-out rect takes over.
 */
#include "engine/scene/SceneDump.h"

#include <fstream>

#include "engine/core/TypeName.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Climbs from the node to its root, putting each parent's name in front. Siblings that share a
// name get the same path.
std::string PathOf(const Node& n) {
  std::string path = n.Name();
  for (const Node* p = n.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

nlohmann::ordered_json Point(Vec2 p) {
  return {{"x", p.x}, {"y", p.y}};
}

}  // namespace

nlohmann::ordered_json DumpScenes(SceneManager& scenes, const Camera& camera) {
  nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
  const float ppu = camera.PixelsPerUnit();
  scenes.Visit([&](Node& n) {
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    const BoxCollider2D* box = nullptr;
    for (const auto& c : n.Components()) {
      // Typeid on a reference to a polymorphic object gives the concrete type, not Component.
      const Component& component = *c;
      components.push_back(ShortTypeName(typeid(component)));
      // Only the first box counts, so later colliders do not change the reported size.
      if (!box) box = dynamic_cast<const BoxCollider2D*>(c.get());
    }
    const Vec3 world = n.Position();
    Vec2 screen = camera.WorldToScreen({world.x, world.y});
    // Stays JSON null when the node has neither a rect nor a box.
    nlohmann::ordered_json size = nullptr;
    if (const RectTransform* rt = n.GetComponent<RectTransform>()) {
      // A control is where its canvas lays it out (through the canvas's scaler); its node's
      // position plays no part in that, so a tool tapping it must be given the drawn rect.
      const UiRect rect = rt->ScreenRect();
      screen = rect.Center();
      size = {{"w", rect.Size().x}, {"h", rect.Size().y}};
    } else if (box) {
      const Vec2 s = box->WorldBounds().Size();
      // World units to pixels: a 2 by 1 box at 100 pixels per unit gives 200 by 100.
      size = {{"w", s.x * ppu}, {"h", s.y * ppu}};
    }
    nodes.push_back({{"path", PathOf(n)},
                     {"active", n.ActiveInHierarchy()},
                     {"components", std::move(components)},
                     {"world", Point({world.x, world.y})},
                     {"screen", Point(screen)},
                     {"size", std::move(size)}});
  });
  return {{"nodes", std::move(nodes)}};
}

bool WriteSceneDump(SceneManager& scenes, const Camera& camera, const std::filesystem::path& file,
                    std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << DumpScenes(scenes, camera).dump(1) << "\n";
  // Stream errors stick, so this one check after the flush covers a failed open as well as a
  // failed write.
  if (!out.flush()) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine
