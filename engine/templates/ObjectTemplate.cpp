#include "engine/templates/ObjectTemplate.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace engine {
namespace {

// Wide, so that a file full of large includes cannot overflow the count before the limit check.
struct Extent {
  std::int64_t nodes = 0;
  int depth = 0;
};

Extent Measure(const NodeSpec& n) {
  if (n.include) return {n.include->NodeCount(), n.include->Depth()};
  Extent e{1, 1};
  for (const NodeSpec& c : n.children) {
    Extent ce = Measure(c);
    e.nodes += ce.nodes;
    e.depth = std::max(e.depth, ce.depth + 1);
  }
  return e;
}

}  // namespace

ObjectTemplate::ObjectTemplate(std::string address, AssetStore* store, NodeSpec root)
    : address_(std::move(address)), store_(store), root_(std::move(root)) {
  Extent e = Measure(root_);
  nodeCount_ = static_cast<int>(std::min<std::int64_t>(e.nodes, INT_MAX));
  depth_ = e.depth;
}

}  // namespace engine
