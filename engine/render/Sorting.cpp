/*
 * Keeps one process-wide list of layer names, initially just Default, and turns a name into its
 * position there, the layer part of a sort key.
 */
#include "engine/render/Sorting.h"

#include "engine/core/Instances.h"

namespace engine {
namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayers::SetOrder(std::vector<std::string> backToFront) {
  // The list is never left empty, so IndexOf's fallback 0 is a valid position.
  if (backToFront.empty()) backToFront.push_back("Default");
  Layers() = std::move(backToFront);
  InstanceRegistry::Register(&Layers(), [] { Layers() = {"Default"}; });
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& l = Layers();
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return static_cast<int>(i);
  return 0;
}

const std::vector<std::string>& SortingLayers::Order() {
  return Layers();
}

}  // namespace engine
