#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The draw layers by name, back to front, as the game lists them. Unknown names sort as the
// first layer ("Default" when the game lists it first).
class SortingLayers {
 public:
  static void SetOrder(std::vector<std::string> backToFront);
  static int IndexOf(std::string_view name);
  static const std::vector<std::string>& Order();
};

// Where a drawable sits in the draw order: layer, then order within it. Renderers implement it;
// input uses it to find the topmost object under the pointer.
struct SortKey {
  int layer = 0;
  int order = 0;
  auto operator<=>(const SortKey&) const = default;
};

class ISortable {
 public:
  virtual ~ISortable() = default;
  virtual SortKey GetSortKey() const = 0;
};

}  // namespace engine
