/*
 * Turns the loaded scenes into JSON for inspection outside the program. One visit over the nodes
 * gathers each node's component names and first box collider, then adds an object to a flat list,
 * so the hierarchy survives only in the joined paths. The file writer wraps the same dump and
 * reports failure through its return value and message.
 */
#include "engine/scene/SceneDump.h"

#include <fstream>

#include "engine/core/TypeName.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

std::string PathOf(const Node& n) {
  std::string path = n.Name();
  // Walks up to the root, putting each ancestor in front: Label under Panel under Root gives
  // "Root/Panel/Label".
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
      // typeid on a reference to the object gives its run-time class, not Component.
      const Component& component = *c;
      components.push_back(ShortTypeName(typeid(component)));
      if (!box) box = dynamic_cast<const BoxCollider2D*>(c.get());
    }
    const Vec3 world = n.Position();
    nlohmann::ordered_json size = nullptr;
    if (box) {
      const Vec2 s = box->WorldBounds().Size();
      size = {{"w", s.x * ppu}, {"h", s.y * ppu}};
    }
    nodes.push_back({{"path", PathOf(n)},
                     {"active", n.ActiveInHierarchy()},
                     {"components", std::move(components)},
                     {"world", Point({world.x, world.y})},
                     {"screen", Point(camera.WorldToScreen({world.x, world.y}))},
                     {"size", std::move(size)}});
  });
  return {{"nodes", std::move(nodes)}};
}

bool WriteSceneDump(SceneManager& scenes, const Camera& camera, const std::filesystem::path& file,
                    std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << DumpScenes(scenes, camera).dump(1) << "\n";
  // Flushing pushes buffered bytes out, so a failed open and a failed write both show up here.
  if (!out.flush()) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine
