#pragma once
// GameObject: a named node of a scene with a transform, child objects in
// order, and components. The tree owns its objects: a scene owns its root
// objects, each object owns its children and its components.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
 public:
  // Creates an active object under `parent`, or as a root of the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The same, with a transform of a derived type (a RectTransform for the UI).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  // Constructs T(args...) on this object. Awake and OnEnable run at once when
  // the object is active (after the enclosing build scope, inside one).
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = ComponentCast<T>(c.get()); t && !c->destroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (T* t = ComponentCast<T>(c.get()); t && !c->destroying()) found.push_back(t);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  // Visits this object and its descendants, parent first, in child order.
  template <class F>
  void VisitDepthFirst(F&& visit) const {
    visit(const_cast<GameObject*>(this));
    for (const auto& child : children_) child->VisitDepthFirst(visit);
  }

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;

  GameObject(std::string name, std::unique_ptr<Transform> transform);
  static GameObject* Place(std::unique_ptr<GameObject> object, Transform* parent);

  void Attach(std::unique_ptr<Component> component);
  friend class Behaviour;
  friend void DestroyImmediate(GameObject* object);
  friend void DestroyImmediate(Component* component);

  // Runs the lifecycle hooks owed to one component after a change of its
  // enabled switch or of its object's activation.
  void RefreshComponent(Component* component);
  void ActivateSubtree();
  void DeactivateSubtree();
  std::vector<Ref<GameObject>> Subtree() const;
  std::vector<Ref<Component>> ComponentRefs() const;
  static void DestroyNow(GameObject* object);
  static void DestroyNow(Component* component);

  // Ownership moves between parents and scene roots.
  template <class T>
  T* FirstInSubtree(bool includeInactive) const;
  template <class T>
  void CollectInSubtree(std::vector<T*>& out, bool includeInactive) const;

  std::unique_ptr<GameObject> Detach();
  void AdoptChild(std::unique_ptr<GameObject> child, std::size_t index);
  void SetSceneRecursive(Scene* scene);

  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool destroying_ = false;
  int layer_ = 0;
  std::string tag_ = "Untagged";
};

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::make_unique<TTransform>()));
  return Place(std::move(object), parent);
}

// Below an active object a child is active in the hierarchy exactly when it
// is active itself, so the walks test the whole chain once, at the top.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  return FirstInSubtree<T>(includeInactive);
}

template <class T>
T* GameObject::FirstInSubtree(bool includeInactive) const {
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_)
    if (includeInactive || child->activeSelf_)
      if (T* found = child->FirstInSubtree<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (includeInactive || activeInHierarchy()) CollectInSubtree<T>(found, includeInactive);
  return found;
}

template <class T>
void GameObject::CollectInSubtree(std::vector<T*>& out, bool includeInactive) const {
  for (const auto& c : components_)
    if (T* t = ComponentCast<T>(c.get()); t && !c->destroying()) out.push_back(t);
  for (const auto& child : children_)
    if (includeInactive || child->activeSelf_) child->CollectInSubtree<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  // The switched-off object nearest the root: it and everything below it on
  // the way up are inactive in the hierarchy, everything above it active.
  const GameObject* topOff = nullptr;
  if (!includeInactive)
    for (const GameObject* go = this; go; go = go->parent_)
      if (!go->activeSelf_) topOff = go;
  for (const GameObject* go = this; go; go = go->parent_) {
    if (!topOff)
      if (T* t = go->GetComponent<T>()) return t;
    if (go == topOff) topOff = nullptr;
  }
  return nullptr;
}

}  // namespace engine

#include "engine/core/ComponentQueries.inl"
