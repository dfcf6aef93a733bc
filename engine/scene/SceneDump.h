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
// ({"x","y"}: the world position), "screen" ({"x","y"}: screen pixels from the top left) and
// "size" ({"w","h"}: screen pixels, or null). A control of a canvas (a node with a RectTransform)
// gives the centre and size of its rect as drawn (ScreenRect); any other node its position
// through the camera and its first BoxCollider2D, null without one.
nlohmann::ordered_json DumpScenes(SceneManager& scenes, const Camera& camera);

// Writes the dump as JSON text; false, with the reason in error, when the file cannot be written.
bool WriteSceneDump(SceneManager& scenes, const Camera& camera, const std::filesystem::path& file,
                    std::string& error);

}  // namespace engine
