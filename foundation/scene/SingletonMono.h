#pragma once
// SingletonMono<T>: a scene component that exists once per scene, reached
// through T::Current(). It registers itself when created (the later one
// wins); a lookup before that, or after the registered one is gone, searches
// the scenes, switched-off objects of the active scene included. The
// first-instance hook runs once per object, at whichever comes first.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace TarsinExtra {

template <class T>
class SingletonMono : public engine::Behaviour {
 public:
  static T* Current() {
    if (T* live = _current.get()) return live;
    T* found = FindT();
    if (found) {
      _current = found;
      found->DoNewSingletonInstance();
    }
    return _current.get();
  }

  // The first active T across the loaded scenes; else the first T under the
  // active scene's root objects, switched-off ones included.
  static T* FindT() {
    if (T* active = engine::FindObjectOfType<T>()) return active;
    engine::Scene* scene = engine::Engine::Get().scenes().activeScene();
    if (!scene) return nullptr;
    for (const auto& root : scene->roots())
      if (T* any = root->template GetComponentInChildren<T>(true)) return any;
    return nullptr;
  }

  void DoNewSingletonInstance() {
    if (instanced) return;
    instanced = true;
    OnNewSingletonInstance();
  }

  // Tests start without a registered instance.
  static void ResetForTests() { _current.Reset(); }

 protected:
  virtual void OnNewSingletonInstance() {}

  // The creation hook. Derived classes that override it call it first.
  void Awake() override {
    _current = static_cast<T*>(this);
    DoNewSingletonInstance();
  }

  bool instanced = false;

 private:
  inline static engine::Ref<T> _current;
};

}  // namespace TarsinExtra
