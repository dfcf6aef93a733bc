/*
 * Holds the root nodes of a scene and swaps scenes by running registered builders. A load request
 * is only stored; ApplyPendingLoad later takes it, runs LoadSceneNow and passes the outcome to the
 * waiting tasks. Destruction is deferred in the same way: nodes queue up in their scene until
 * FlushDestroyed detaches and frees them. Survivors live in a second scene that loads leave in
 * place.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, SceneManager* manager)
    : name_(std::move(name)), buildIndex_(buildIndex), manager_(manager) {}

Scene::~Scene() {
  // Last root first, like children: later objects may refer to earlier ones.
  while (!roots_.empty()) roots_.pop_back();
}

Node& Scene::CreateNode(std::string name) {
  return AddRoot(std::make_unique<Node>(std::move(name)));
}

Node& Scene::AddRoot(std::unique_ptr<Node> node) {
  Node& ref = *node;
  node->parent_ = nullptr;
  roots_.push_back(std::move(node));
  // The scene pointer is set before RefreshActive, whose callbacks may ask the node for its scene.
  ref.SetSceneRecursive(this);
  ref.MarkDirty();
  ref.RefreshActive();
  return ref;
}

std::unique_ptr<Node> Scene::TakeRoot(Node* n) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == n; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  roots_.erase(it);
  return out;
}

// Matches the first part against the roots and leaves the rest to Node::Find: "/UI/Panel" looks
// for "Panel" under the first root named "UI". Later roots of that name are not tried.
Node* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->Name() == first)
      return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
  return nullptr;
}

void Scene::Visit(const std::function<void(Node&)>& fn) {
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->Visit(fn);
}

int Scene::NodeCount() {
  int n = 0;
  Visit([&](Node&) { ++n; });
  return n;
}

void Scene::FlushDestroyed() {
  // A destroyed node may queue others from its OnDestroy: loop until none is left.
  while (!pendingDestroy_.empty()) {
    // Moved out so that nodes queued during the destruction below land in an empty list and form
    // the next round.
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    // A node whose ancestor is in the batch goes with that ancestor.
    std::vector<Node*> tops;
    // Settled before anything is freed, because IsChildOf follows parent pointers. A batch of A,
    // B, A and a child of A leaves A and B.
    for (Node* n : batch) {
      bool covered = std::any_of(batch.begin(), batch.end(),
                                 [&](Node* m) { return m != n && n->IsChildOf(*m); });
      if (!covered && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
    }
    for (Node* n : tops) {
      // Detached first, so the node is out of its owner's list and has no parent by the time its
      // destructor runs callbacks.
      std::unique_ptr<Node> self = n->DetachFromOwner();
      self.reset();
    }
  }
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1, this)),
      survivors_(std::make_unique<Scene>("DontDestroyOnLoad", -1, this)) {}

SceneManager::~SceneManager() {
  active_.reset();
  survivors_.reset();
}

void SceneManager::UnloadAll() {
  // The new empty scene is in place before the old one is destroyed, so Active() stays valid
  // during the teardown. No scene events are sent.
  active_ = std::make_unique<Scene>("Untitled", -1, this);
  survivors_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, this);
}

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  builders_[buildIndex] = {std::move(name), std::move(build)};
}

Task<void> SceneManager::LoadSceneAsync(int buildIndex) {
  TaskSource<void> source;
  // Fails at once and leaves a load that is already pending untouched.
  if (!builders_.count(buildIndex)) {
    std::string msg = "no scene with build index " + std::to_string(buildIndex);
    Log::Error(msg);
    source.SetError(std::make_exception_ptr(std::out_of_range(msg)));
    return source.GetTask();
  }
  // A later request replaces an earlier one in the same frame; the earlier task finishes with it.
  auto done = std::make_shared<std::function<void(std::exception_ptr)>>(
      [source](std::exception_ptr e) mutable {
        if (e)
          source.SetError(e);
        else
          source.SetResult();
      });
  // Requests for 1 and then 2 load only 2; the chained callback finishes both tasks with the
  // outcome of that load, the earlier task first.
  if (pending_) {
    auto prev = pending_->done;
    auto next = done;
    done = std::make_shared<std::function<void(std::exception_ptr)>>(
        [prev, next](std::exception_ptr e) {
          (*prev)(e);
          (*next)(e);
        });
  }
  pending_ = Pending{buildIndex, done};
  return source.GetTask();
}

void SceneManager::LoadSceneNow(int buildIndex) {
  auto it = builders_.find(buildIndex);
  if (it == builders_.end()) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  active_->FlushDestroyed();
  survivors_->FlushDestroyed();
  // A copy, since the old name goes with its scene but is still needed for the last event.
  std::string previous;
  if (active_) {
    previous = active_->Name();
    unloaded_.Emit(*active_);
  }
  active_.reset();  // survivors were moved out when they were marked
  // Made active before the builder runs, so code called from it already gets the new scene from
  // Active().
  active_ = std::make_unique<Scene>(it->second.name, buildIndex, this);
  it->second.build(*active_);
  loaded_.Emit(*active_);
  activeChanged_.Emit(previous, *active_);
}

void SceneManager::ApplyPendingLoad() {
  if (!pending_) return;
  Pending p = std::move(*pending_);
  // Cleared before the load, so a request made by a builder or an event handler is kept for the
  // next call.
  pending_.reset();
  std::exception_ptr error;
  try {
    LoadSceneNow(p.index);
  } catch (...) {
    // Kept for the tasks, which fail with it, instead of leaving this function.
    error = std::current_exception();
  }
  (*p.done)(error);
}

void SceneManager::Visit(const std::function<void(Node&)>& fn) {
  survivors_->Visit(fn);
  active_->Visit(fn);
}

Node* SceneManager::Find(std::string_view path) {
  // The active scene wins when both hold the path, the reverse of the order in Visit.
  if (Node* n = active_->Find(path)) return n;
  return survivors_->Find(path);
}

void SceneManager::FlushDestroyed() {
  survivors_->FlushDestroyed();
  active_->FlushDestroyed();
}

}  // namespace engine
