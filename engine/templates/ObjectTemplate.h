#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class AssetStore;
class ObjectTemplate;

// Bounds on what a template may build, after its includes are expanded: files come from
// outside, and an include used twice per level doubles the tree each level.
struct TemplateLimits {
  static constexpr int kMaxDepth = 32;
  static constexpr int kMaxNodes = 4096;
};

// One entry of a node's "components" list, checked against the registry at load.
struct ComponentSpec {
  std::string type;
  nlohmann::json settings;  // the entry without "type"
  std::string path;         // JSON pointer to the entry, for errors
};

// One node of a template as read from its file. A node that includes another template stands
// for that template's root; the fields given beside "include" override the root's.
struct NodeSpec {
  std::string path;  // JSON pointer to the node within its file ("" for the root)
  std::optional<std::string> name;
  std::optional<bool> active;
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  std::vector<ComponentSpec> components;
  std::vector<NodeSpec> children;
  std::string includeAddress;
  std::shared_ptr<const ObjectTemplate> include;  // resolved at load
};

// A loaded template: a node tree with its components' settings, checked at load. Instantiate it
// with Instantiate (engine/templates/Instantiate.h); load it through an asset store where
// RegisterTemplateLoader was called.
class ObjectTemplate {
 public:
  // store: where the template was loaded, for its components' assets; it must outlive the
  // template's use.
  ObjectTemplate(std::string address, AssetStore* store, NodeSpec root);

  const std::string& Address() const { return address_; }
  AssetStore* Store() const { return store_; }
  const NodeSpec& Root() const { return root_; }
  // Nodes an instance has and how deep it goes (the root is level 1), includes expanded.
  int NodeCount() const { return nodeCount_; }
  int Depth() const { return depth_; }

 private:
  std::string address_;
  AssetStore* store_;
  NodeSpec root_;
  int nodeCount_ = 0;
  int depth_ = 0;
};

}  // namespace engine
