/*
 * Keeps a tree of owned nodes and what is derived from it: the scene pointer, the active flag and
 * a cached world matrix. A change to the tree updates ownership first, then the scene pointer,
 * then the dirty marks, and refreshes the active flags last, because that step runs component
 * callbacks. World matrices are rebuilt on demand, parents first. Destroy only stops behaviour and
 * queues the node; the destructor later delivers the final callbacks.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Routines first: none may resume while the subtree comes down.
  for (auto& c : components_) c->EndRoutines();
  // Children first, so that a component's OnDestroy still finds its parent intact.
  children_.clear();
  // OnDisable is called by hand: the node may still count as active here, and Refresh would then
  // see no change.
  for (auto& c : components_) {
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    c->OnDestroy();
  }
  components_.clear();
}

Node& Node::AddChild(std::string name) {
  return AdoptChild(std::make_unique<Node>(std::move(name)), false);
}

Node& Node::AdoptChild(std::unique_ptr<Node> child, bool worldPositionStays) {
  Node& ref = *child;
  // Owned nowhere yet: put it under this node, then let SetParent's bookkeeping run.
  Vec3 wp = ref.Position();
  Quat wr = ref.Rotation();
  Vec3 ws = ref.LossyScale();
  // The world values had to be read above, since rotation and scale are worked out through
  // parent_.
  child->parent_ = this;
  children_.push_back(std::move(child));
  ref.SetSceneRecursive(scene_);
  if (worldPositionStays) {
    ref.SetPosition(wp);
    ref.SetRotation(wr);
    Vec3 ps = LossyScale();
    // Undoes the parent's scale per axis: world 2 under a parent of 4 gives local 0.5. A zero
    // parent axis cannot be divided by, so the world value is kept.
    ref.localScale_ = {ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y,
                       ps.z ? ws.z / ps.z : ws.z};
  }
  ref.MarkDirty();
  ref.RefreshActive();
  return ref;
}

// Hands over ownership from the parent or the scene's roots, or returns null when neither holds
// the node. scene_ keeps its old value, so a caller that puts the node elsewhere must set it
// again.
std::unique_ptr<Node> Node::DetachFromOwner() {
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    parent_ = nullptr;
    return self;
  }
  if (scene_) return scene_->TakeRoot(this);
  return nullptr;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (newParent == parent_ && newParent) {
    SetAsLastSibling();
    return;
  }
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("cannot parent '" + name_ + "' under its own descendant '" + newParent->name_ + "'");
    return;
  }
  // A null parent means the roots of the scene the node is already in.
  Scene* targetScene = newParent ? newParent->scene_ : scene_;
  if (!newParent && !targetScene) {
    Log::Error("cannot make '" + name_ + "' a root: it belongs to no scene");
    return;
  }
  // Taken before DetachFromOwner clears parent_, on which all three depend.
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  std::unique_ptr<Node> self = DetachFromOwner();
  if (!self) {
    Log::Error("cannot re-parent '" + name_ + "': it has no owner");
    return;
  }
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    targetScene->roots_.push_back(std::move(self));
  }
  SetSceneRecursive(targetScene);
  // Needed even when the local values stay as they are: the cached matrix still contains the old
  // parent's.
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    SetLocalScale(
        {ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z});
  }
  // Last, so that an OnEnable run from here sees the new parent, scene and transform.
  RefreshActive();
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int Node::SiblingIndex() const {
  // A node with neither parent nor scene searches its own children, is not among them and gets 0.
  const auto& sib = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  auto* sib = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
  if (!sib) return;
  auto it = std::find_if(sib->begin(), sib->end(), [&](auto& p) { return p.get() == this; });
  if (it == sib->end()) return;
  std::unique_ptr<Node> self = std::move(*it);
  sib->erase(it);
  // Clamped after the removal: with four siblings three remain, so 1 << 30 becomes 3, the end, and
  // -5 becomes 0.
  std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, index)), sib->size());
  sib->insert(sib->begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

// Goes down one name at a time and skips empty parts, so "Panel//Label" equals "Panel/Label" and
// an empty path gives this node. Among siblings of the same name only the first is followed; there
// is no way back to the second.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
  }
  return const_cast<Node*>(cur);
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

void Node::Visit(const std::function<void(Node&)>& fn) {
  fn(*this);
  // By index: the callback may add children.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(fn);
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void Node::RefreshActive() {
  // Reads the parent's stored flag, so parents must be refreshed before their children, as the
  // recursion below does.
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Components are refreshed even when the flag is unchanged: a newly adopted node may need its
  // first OnEnable.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

void Node::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& ch : children_) ch->SetSceneRecursive(s);
}

void Node::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Node::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->WorldToLocal().MultiplyPoint(world) : world);
}

Quat Node::Rotation() const {
  return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Node::SetLocalRotation(const Quat& q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Node::SetRotation(const Quat& world) {
  // The inverse of Rotation(), which multiplies the parent's rotation by the local one.
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * world : world);
}

void Node::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Node::LossyScale() const {
  return parent_ ? engine::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

const Mat4& Node::LocalToWorld() const {
  if (worldDirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's call rebuilds its own matrix first if dirty, so a clean node has clean
    // ancestors right after this.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

void Node::MarkDirty() {
  // A dirty node's subtree is dirty already: stop there.
  if (worldDirty_) {
    bool allDirty = true;
    for (auto& ch : children_) allDirty = allDirty && ch->worldDirty_;
    if (allDirty) return;
  }
  // Reached by a clean node or by a dirty one with a clean child. The mark goes down the tree
  // because each cached matrix includes those above it.
  worldDirty_ = true;
  for (auto& ch : children_) ch->MarkDirty();
}

void Node::Attach(std::unique_ptr<Component> c) {
  c->node_ = this;
  Component* raw = c.get();
  // In the list before Awake, so Awake can already find the component through its node. The raw
  // pointer survives growth of the vector, which moves only the owning pointers.
  components_.push_back(std::move(c));
  raw->Awake();
  raw->Refresh();
}

void Node::RemoveComponent(Component* c) {
  auto it =
      std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  // Taken off the list before the callbacks, so they no longer find it on the node; it is freed on
  // return.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  owned->EndRoutines();
  if (owned->live_) {
    owned->live_ = false;
    owned->OnDisable();
  }
  owned->OnDestroy();
}

void Node::Destroy() {
  if (destroyPending_) return;
  // Behaviour stops at once; the memory goes at the end of the frame.
  Visit([](Node& n) {
    // Set before Refresh, which reads it and so delivers OnDisable to live components.
    n.destroyPending_ = true;
    for (auto& c : n.components_) {
      c->EndRoutines();
      c->Refresh();
    }
  });
  // Only the top node is queued, as its subtree is freed with it. A node in no scene is stopped
  // but not queued.
  if (scene_) scene_->QueueDestroy(this);
}

void Node::SetDontDestroyOnLoad() {
  Node* root = this;
  while (root->parent_) root = root->parent_;
  root->dontDestroyOnLoad_ = true;
  Scene* s = root->scene_;
  if (!s || !s->Manager() || s == &s->Manager()->Survivors()) return;
  Scene& survivors = s->Manager()->Survivors();
  // The move happens now, not at the next load, so the whole tree leaves the active scene at once.
  survivors.AddRoot(s->TakeRoot(root));
}

bool Node::DontDestroyOnLoad() const {
  const Node* root = this;
  while (root->parent_) root = root->parent_;
  return root->dontDestroyOnLoad_;
}

}  // namespace engine
