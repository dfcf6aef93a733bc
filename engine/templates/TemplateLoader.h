#pragma once

#include <memory>
#include <string>

#include "engine/templates/ObjectTemplate.h"

namespace engine {

class AssetStore;

// Lets the store load ObjectTemplate assets (".tmpl.json"). A load parses the file, checks its
// structure, loads its includes through the same store (refusing cycles), then builds the tree
// once on a scratch node so every component's settings are checked too. Any problem fails the
// load with a TemplateError naming the file and the path.
void RegisterTemplateLoader(AssetStore& store);

// Template loads never wait on anything, so a scene being built can load one on the spot.
// Throws the load's error.
std::shared_ptr<const ObjectTemplate> LoadTemplateNow(AssetStore& store,
                                                      const std::string& address);

}  // namespace engine
