#pragma once
// Component: a part of a game object with the engine lifecycle.
// Awake runs once, when the object is first active in the hierarchy (or when
// a build scope that created it closes); OnDestroy runs only after Awake.
// Behaviour adds the enabled switch with OnEnable and OnDisable, Start before
// the first Update, Update, LateUpdate and routines.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Lifecycle hooks, overridden by game components.
  virtual void Awake() {}
  virtual void OnDestroy() {}

  bool awakened() const { return awakened_; }
  // True once DestroyImmediate has begun on this component (or its object).
  bool destroying() const { return destroying_; }
  // The dense number of this component's class (ComponentCast.h), given when
  // it joins an object; -1 before.
  int classNumber() const { return classNumber_; }

 protected:
  virtual bool IsBehaviour() const { return false; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Behaviour;

  GameObject* gameObject_ = nullptr;
  int classNumber_ = -1;
  bool awakened_ = false;
  bool destroying_ = false;
};

// The component as a T, else null (defined in ComponentCast.h).
template <class T>
T* ComponentCast(Component* component);
template <class T>
const T* ComponentCast(const Component* component);

}  // namespace engine

#include "engine/core/GameObject.h"  // the queries below need it complete
