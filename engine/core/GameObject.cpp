/*
 * Creates, switches, moves and destroys nodes of the scene tree, running the component hooks that
 * these changes call for. Ownership sits in the child list of a parent or the root list of a
 * scene; Place, Detach and AdoptChild move an object between them and keep parent_ and scene_ in
 * step. Hooks are game code that may change the tree, so the activation walks first take a list of
 * Refs and test each before use. lifecycleEnabled_ records that an OnEnable is still owed its
 * OnDisable, which keeps the two paired.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Tolerates having no engine, in which case there is nobody to tell.
void HierarchyChanged() {
  if (Engine* engine = Engine::TryGet()) engine->HierarchyChanged();
}
}  // namespace

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
  transform_ = transform.get();
  transform->gameObject_ = this;
  // The class number comes from the finished object's dynamic type, so a transform made by
  // CreateWith is numbered as its derived type.
  transform->classNumber_ = component_cast::ClassNumber(typeid(static_cast<const Component&>(*transform_)));
  // Counts the transform as awakened from the start, so RefreshComponent does not call its Awake,
  // while DestroyNow still calls its OnDestroy.
  transform->awakened_ = true;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Handles must read null before the children and components below are torn down, or their
  // destructors could reach this half-destroyed object.
  MarkDead();
  // Children and components go before this object's own storage does.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::make_unique<Transform>()));
  return Place(std::move(object), parent);
}

// Gives a new object its first owner: the end of the parent's child list, or the roots of the
// creation scene. A parent transform that has no object counts as no parent.
GameObject* GameObject::Place(std::unique_ptr<GameObject> object, Transform* parent) {
  GameObject* raw = object.get();
  if (parent && parent->gameObject()) {
    GameObject* p = parent->gameObject();
    p->AdoptChild(std::move(object), p->children_.size());
  } else {
    Scene* scene = Engine::Get().scenes().creationScene();
    raw->SetSceneRecursive(scene);
    scene->roots_.push_back(std::move(object));
    HierarchyChanged();
  }
  return raw;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* go = this; go; go = go->parent_)
    if (!go->activeSelf_) return false;
  return true;
}

GameObject* GameObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroying_) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  HierarchyChanged();
  const bool now = activeInHierarchy();
  // Under an inactive parent the switch is stored but nothing changes in the hierarchy: was and
  // now are both false, so no hook runs until the parent is switched on.
  if (was == now) return;
  if (now) {
    ActivateSubtree();
  } else {
    DeactivateSubtree();
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->classNumber_ = component_cast::ClassNumber(typeid(static_cast<const Component&>(*raw)));
  // The component takes the object's name, which is what SafeCall prints when one of its hooks
  // fails.
  raw->SetName(name());
  components_.push_back(std::move(component));
  Engine& engine = Engine::Get();
  engine.HierarchyChanged();
  // On an inactive object neither branch runs, and Awake waits for ActivateSubtree.
  if (engine.building()) {
    engine.DeferAwake(raw);
  } else if (activeInHierarchy()) {
    RefreshComponent(raw);
  }
}

// Compares what a component has been told with its present state and runs only the hooks that are
// missing, so a repeated call with nothing changed does nothing. Each flag is set before its hook,
// so a hook that leads back here does not run twice.
void GameObject::RefreshComponent(Component* component) {
  Engine& engine = Engine::Get();
  const Ref<Component> alive(component);
  if (destroying_ || component->destroying_) return;
  if (!activeInHierarchy()) {
    if (auto* b = ComponentCast<Behaviour>(component); b && b->lifecycleEnabled_) {
      b->lifecycleEnabled_ = false;
      engine.OnBehaviourDisabled(b);
      SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
    }
    return;
  }
  if (engine.building()) {
    engine.DeferAwake(component);
    return;
  }
  if (!component->awakened_) {
    component->awakened_ = true;
    SafeCall(component, "Awake", [component] { component->Awake(); });
    // Awake may have destroyed the component or its whole object. The handle is tested first, so
    // neither is touched when it is gone.
    if (!alive || !activeInHierarchy() || component->destroying_) return;
  }
  auto* b = ComponentCast<Behaviour>(component);
  if (!b) return;
  if (b->enabled_ && !b->lifecycleEnabled_) {
    b->lifecycleEnabled_ = true;
    engine.OnBehaviourEnabled(b);
    SafeCall(b, "OnEnable", [b] { b->OnEnable(); });
  } else if (!b->enabled_ && b->lifecycleEnabled_) {
    b->lifecycleEnabled_ = false;
    engine.OnBehaviourDisabled(b);
    SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
  }
}

// A snapshot that stays valid while hooks add or remove components; a removed one reads null in
// it.
std::vector<Ref<Component>> GameObject::ComponentRefs() const {
  std::vector<Ref<Component>> refs;
  refs.reserve(components_.size());
  for (const auto& c : components_) refs.emplace_back(c.get());
  return refs;
}

std::vector<Ref<GameObject>> GameObject::Subtree() const {
  std::vector<Ref<GameObject>> all;
  VisitDepthFirst([&](GameObject* go) { all.emplace_back(go); });
  return all;
}

void GameObject::ActivateSubtree() {
  for (const Ref<GameObject>& go : Subtree()) {
    // Tested again for each object because the list also holds children that are switched off
    // themselves, and because an earlier hook may have switched off or destroyed this one.
    if (!go || !go->activeInHierarchy()) continue;
    std::vector<Ref<Component>> components = go->ComponentRefs();
    for (const Ref<Component>& c : components)
      if (c && go) go->RefreshComponent(c.get());
  }
}

void GameObject::DeactivateSubtree() {
  Engine& engine = Engine::Get();
  for (const Ref<GameObject>& go : Subtree()) {
    if (!go) continue;
    std::vector<Ref<Component>> components = go->ComponentRefs();
    for (const Ref<Component>& c : components) {
      auto* b = ComponentCast<Behaviour>(c.get());
      if (!b) continue;
      // Routines die with their object's activation, even on a disabled behaviour.
      engine.routines().StopAllOwnedBy(b);
      // Behaviours under a child that was already off had their OnDisable earlier, so they are
      // passed over here.
      if (b->lifecycleEnabled_) {
        b->lifecycleEnabled_ = false;
        engine.OnBehaviourDisabled(b);
        SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
      }
    }
  }
}

// Takes the object out of its owner's list and hands ownership to the caller. It must be in its
// parent's children or in the roots of its scene, since the search result is used without a test.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is taken before the slot is erased; erasing a filled slot would delete this object
  // in the middle of its own method.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  if (parent_) transform_->InvalidateWorld();
  parent_ = nullptr;
  HierarchyChanged();
  return self;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, std::size_t index) {
  child->parent_ = this;
  child->transform_->InvalidateWorld();
  child->SetSceneRecursive(scene_);
  // An index past the end appends: index 9 with 3 children becomes 3.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  HierarchyChanged();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::DestroyNow(GameObject* object) {
  if (!object || object->destroying_) return;
  Engine& engine = Engine::Get();
  const std::vector<Ref<GameObject>> subtree = object->Subtree();
  // The whole subtree is flagged before any hook runs, so a hook that calls SetActive or
  // DestroyImmediate on a member of it returns at once and cannot free an object that the later
  // passes still visit.
  for (const Ref<GameObject>& go : subtree) {
    go->destroying_ = true;
    for (auto& c : go->components_) c->destroying_ = true;
  }
  engine.HierarchyChanged();
  // Every OnDisable of the subtree runs before any OnDestroy, parents first.
  for (const Ref<GameObject>& go : subtree) {
    for (auto& c : go->components_) {
      auto* b = ComponentCast<Behaviour>(c.get());
      if (!b) continue;
      engine.routines().StopAllOwnedBy(b);
      if (b->lifecycleEnabled_) {
        b->lifecycleEnabled_ = false;
        engine.OnBehaviourDisabled(b);
        SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
      }
    }
  }
  for (const Ref<GameObject>& go : subtree) {
    // OnDestroy may add a component and make components_ reallocate, so the calls run over a copy
    // of the pointers.
    std::vector<Component*> components;
    for (auto& c : go->components_) components.push_back(c.get());
    // A component whose object was never active had no Awake, and so gets no OnDestroy either.
    for (Component* c : components)
      if (c->awakened_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  for (const Ref<GameObject>& go : subtree) {
    if (!go) continue;
    for (auto& c : go->components_) c->MarkDead();
    go->MarkDead();
  }
  // Holds the subtree until the function returns, so the notification below goes out with the
  // object already off the tree and its destructors still to run.
  std::unique_ptr<GameObject> owned = object->Detach();
  HierarchyChanged();
}

void GameObject::DestroyNow(Component* component) {
  if (!component || component->destroying_) return;
  GameObject* go = component->gameObject_;
  // transform_ is a plain pointer into components_ and would dangle if its component were erased.
  if (component == go->transform_) {
    Debug::LogError("A transform cannot be destroyed apart from its object", go);
    return;
  }
  component->destroying_ = true;
  HierarchyChanged();
  if (auto* b = ComponentCast<Behaviour>(component)) {
    Engine& engine = Engine::Get();
    engine.routines().StopAllOwnedBy(b);
    if (b->lifecycleEnabled_) {
      b->lifecycleEnabled_ = false;
      engine.OnBehaviourDisabled(b);
      SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
    }
  }
  if (component->awakened_) SafeCall(component, "OnDestroy", [component] { component->OnDestroy(); });
  component->MarkDead();
  // Searched for only now, since the hooks above may have changed the list and made an earlier
  // iterator invalid.
  auto it = std::find_if(go->components_.begin(), go->components_.end(),
                         [component](const auto& p) { return p.get() == component; });
  if (it != go->components_.end()) go->components_.erase(it);
  HierarchyChanged();
}

// Leaves the destruction to the engine's schedule, whereas DestroyImmediate runs the hooks and
// frees the object before it returns.
void Destroy(GameObject* object) {
  if (object) Engine::Get().ScheduleDestroy(object);
}

void Destroy(Component* component) {
  if (!component) return;
  if (component->gameObject() && component == component->gameObject()->transform()) {
    Debug::LogError("A transform cannot be destroyed apart from its object", component->gameObject());
    return;
  }
  Engine::Get().ScheduleDestroy(component);
}

void DestroyImmediate(GameObject* object) { GameObject::DestroyNow(object); }
void DestroyImmediate(Component* component) { GameObject::DestroyNow(component); }

void DontDestroyOnLoad(GameObject* object) {
  if (object) Engine::Get().scenes().DontDestroyOnLoad(object);
}

}  // namespace engine
