#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

// A scene object: a name, an active flag, ordered children (later ones drawn on top), a transform
// and typed components. A scene owns its root nodes, a node its children and components.
class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene* GetScene() const { return scene_; }

  // --- hierarchy ---
  Node* Parent() const { return parent_; }
  Node& AddChild(std::string name);
  // Takes ownership of a free-standing node (one made with make_unique) as the last child.
  Node& AdoptChild(std::unique_ptr<Node> child, bool worldPositionStays = false);
  // Moves this node under newParent (or to its scene's roots when null), as the last child.
  // A parent inside this node's own subtree is refused and logged.
  void SetParent(Node* newParent, bool worldPositionStays = true);
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* Child(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Finds a descendant by a relative path of names, "Panel/Button/Label"; null when absent.
  Node* Find(std::string_view path) const;
  bool IsChildOf(const Node& ancestor) const;
  // Pre-order walk of this subtree (scene order).
  void Visit(const std::function<void(Node&)>& fn);

  // --- active flags ---
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- transform (world y grows upwards) ---
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 Position() const { return LocalToWorld().Translation(); }
  void SetPosition(Vec3 world);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Quat Rotation() const;
  void SetRotation(const Quat& world);
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  // World scale as the product of the scales up the chain (exact without skew).
  Vec3 LossyScale() const;
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().InverseAffine(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This node first, then its subtree in scene order; inactive nodes only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This node, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  void RemoveComponent(Component* c);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // --- lifetime ---
  // Expires when the node is destroyed: for tweens, input and routines bound to its life.
  std::weak_ptr<void> Lifetime() const { return lifetime_; }
  // Removed at the end of the frame (destroying while the frame walks the tree is unsafe).
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }
  // Keeps this node's root alive across scene loads, in the survivors' scene.
  void SetDontDestroyOnLoad();
  bool DontDestroyOnLoad() const;

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  std::unique_ptr<Node> DetachFromOwner();
  void MarkDirty();
  void RefreshActive();
  void SetSceneRecursive(Scene* s);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool dontDestroyOnLoad_ = false;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
  mutable Mat4 world_;
  mutable bool worldDirty_ = true;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace engine
