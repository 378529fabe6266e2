#pragma once
// InstancedAssetsDestroyer: owns the textures, materials and meshes made at
// run time for its object, and destroys them all at once with itself.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class InstancedAssetsDestroyer : public engine::Behaviour {
 public:
  // Takes the object over; returns it for the caller to use meanwhile.
  template <class T>
  T* AddObject(std::unique_ptr<T> obj) {
    T* raw = obj.get();
    if (obj) instancedObjects.push_back(std::move(obj));
    return raw;
  }

  void OnDestroy() override { instancedObjects.clear(); }

  std::vector<std::unique_ptr<engine::Object>> instancedObjects;
};
