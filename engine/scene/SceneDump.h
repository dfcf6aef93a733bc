#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Camera;
class SceneManager;

// Every node of the loaded scenes, for tools and bug reports: {"nodes":[...]} with one object per
// node in scene order (the survivors first): "path" (names from the root joined by "/"),
// "active" (in the hierarchy), "components" (their type names as the code spells them), "world"
// and "screen" ({"x","y"}: the world position, and the screen pixel from the top left through
// the camera) and "size" ({"w","h"}: the node's first BoxCollider2D in screen pixels, or null).
nlohmann::ordered_json DumpScenes(SceneManager& scenes, const Camera& camera);

// Writes the dump as JSON text; false, with the reason in error, when the file cannot be written.
bool WriteSceneDump(SceneManager& scenes, const Camera& camera, const std::filesystem::path& file,
                    std::string& error);

}  // namespace engine
