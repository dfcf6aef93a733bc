/*
 * Turns a loaded template into live nodes in two passes. The first shapes the whole node tree,
 * expanding includes, and queues each node with its settings; the second runs the component
 * factories over that queue. The instantiating functions then place the finished tree under a
 * parent or scene and only afterwards give the root its active state, while the check discards the
 * tree.
 */
#include "engine/templates/Instantiate.h"

#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {
namespace {

// A node waiting for its components, with the template its settings came from.
struct PendingNode {
  Node* node;
  const NodeSpec* nodeSpec;
  const ObjectTemplate* owner;
};

class TreeBuilder {
 public:
  explicit TreeBuilder(bool checkOnly) : checkOnly_(checkOnly) {}

  // The root comes back inactive; rootActive is what the template asks for.
  std::unique_ptr<Node> Build(const ObjectTemplate& tmpl, bool& rootActive) {
    auto root = std::make_unique<Node>();
    Shape(*root, tmpl.Root(), tmpl);
    // Saved before the root is switched off, so the caller can restore it once the tree is placed.
    rootActive = root->ActiveSelf();
    root->SetActive(false);
    for (const PendingNode& p : pending_) AddComponents(p);
    return root;
  }

 private:
  void Shape(Node& node, const NodeSpec& nodeSpec, const ObjectTemplate& owner) {
    if (nodeSpec.include) {
      // The included root is shaped onto this same node first, so the fields set below win: a root
      // named "Enemy" included with the name "Boss" ends up as "Boss".
      Shape(node, nodeSpec.include->Root(), *nodeSpec.include);
    } else {
      // Queued before its children, so components are added parent first.
      pending_.push_back({&node, &nodeSpec, &owner});
      for (const NodeSpec& child : nodeSpec.children) Shape(node.AddChild(""), child, owner);
    }
    // A fresh node has the defaults; set only what is written (which, for an include, is what
    // overrides the included root).
    if (nodeSpec.name) node.SetName(*nodeSpec.name);
    if (nodeSpec.active) node.SetActive(*nodeSpec.active);
    if (nodeSpec.position) node.SetLocalPosition(*nodeSpec.position);
    if (nodeSpec.rotation) node.SetLocalRotation(*nodeSpec.rotation);
    if (nodeSpec.scale) node.SetLocalScale(*nodeSpec.scale);
  }

  void AddComponents(const PendingNode& p) {
    for (const ComponentSpec& c : p.nodeSpec->components) {
      // The owner is the template that wrote the node, so errors in an included node name the
      // included file.
      TemplateContext ctx{p.owner->Address(), c.path, p.owner->Store(), checkOnly_};
      const ComponentFactory* factory = ComponentRegistry::Find(c.type);
      if (!factory) ctx.Fail("type", "unknown component '" + c.type + "'");
      SettingsReader settings(c.settings, ctx);
      try {
        (*factory)(*p.node, settings);
      } catch (const TemplateError&) {
        // Passed on as it is, so that the handler below does not wrap it in a second place and
        // message.
        throw;
      } catch (const std::exception& e) {
        ctx.Fail("", c.type + ": " + e.what());
      }
      settings.Finish();
    }
  }

  bool checkOnly_;
  std::vector<PendingNode> pending_;
};

}  // namespace

Node& Instantiate(const ObjectTemplate& tmpl, Node& parent) {
  bool active = true;
  std::unique_ptr<Node> root = TreeBuilder(false).Build(tmpl, active);
  Node& placed = parent.AdoptChild(std::move(root), false);
  placed.SetActive(active);
  return placed;
}

Node& Instantiate(const ObjectTemplate& tmpl, Scene& scene) {
  bool active = true;
  std::unique_ptr<Node> root = TreeBuilder(false).Build(tmpl, active);
  Node& placed = scene.AddRoot(std::move(root));
  placed.SetActive(active);
  return placed;
}

void CheckTemplate(const ObjectTemplate& tmpl) {
  bool active = true;
  TreeBuilder(true).Build(tmpl, active);
}

}  // namespace engine
