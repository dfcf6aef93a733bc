#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"

namespace engine {

class SceneManager;

// A set of root nodes. Scene order (the order nodes are drawn and ticked) is a pre-order walk of
// the roots in order.
class Scene {
 public:
  Scene(std::string name, int buildIndex, SceneManager* manager = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  SceneManager* Manager() const { return manager_; }

  Node& CreateNode(std::string name);
  // Takes a free-standing node as the last root.
  Node& AddRoot(std::unique_ptr<Node> node);
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  // "Root/Child/Grandchild" from the roots; null when absent.
  Node* Find(std::string_view path) const;
  void Visit(const std::function<void(Node&)>& fn);
  int NodeCount();

  // Destroys nodes whose Destroy() was called; the engine calls it at the end of each frame.
  void FlushDestroyed();
  void QueueDestroy(Node* n) { pendingDestroy_.push_back(n); }

 private:
  friend class Node;
  std::unique_ptr<Node> TakeRoot(Node* n);

  std::string name_;
  int buildIndex_;
  SceneManager* manager_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Node*> pendingDestroy_;
};

// Two kinds of scene: the active one, replaced by a load, and the survivors' scene holding nodes
// marked to survive loads. Scenes are built by code registered per build index.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  void Register(int buildIndex, std::string name, Builder build);
  // Replaces the active scene at the start of the next frame; survivors stay. The task finishes
  // once the new scene is built. An unknown index fails the task.
  Task<void> LoadSceneAsync(int buildIndex);
  void LoadScene(int buildIndex) { LoadSceneAsync(buildIndex); }
  // Replaces the active scene now (start-up, tests).
  void LoadSceneNow(int buildIndex);

  // Scene events, in this order during a load: the old scene unloaded (just before it goes), the
  // new one built, the active scene changed (old name, new scene).
  Signal<Scene&>& SceneUnloaded() { return unloaded_; }
  Signal<Scene&>& SceneLoaded() { return loaded_; }
  Signal<const std::string&, Scene&>& ActiveSceneChanged() { return activeChanged_; }

  Scene& Active() { return *active_; }
  Scene& Survivors() { return *survivors_; }
  // Survivors first, then the active scene.
  void Visit(const std::function<void(Node&)>& fn);
  Node* Find(std::string_view path);

  // Destroys every scene, survivors too (engine shutdown).
  void UnloadAll();

  // Frame hooks.
  void ApplyPendingLoad();
  void FlushDestroyed();
  bool HasPendingLoad() const { return pending_.has_value(); }

 private:
  struct Entry {
    std::string name;
    Builder build;
  };
  struct Pending {
    int index;
    std::shared_ptr<std::function<void(std::exception_ptr)>> done;
  };
  std::map<int, Entry> builders_;
  std::unique_ptr<Scene> active_, survivors_;
  std::optional<Pending> pending_;
  Signal<Scene&> unloaded_, loaded_;
  Signal<const std::string&, Scene&> activeChanged_;
};

}  // namespace engine
